#pragma once
// The help: a grid of topics, each opening the one article. Topics and article are placeholders of
// ours; the article does not depend on the topic.

#include <functional>
#include <string>
#include <vector>

#include "uikit/Popup.h"

namespace starbase {

class PopupHelpTopics : public Popup {
public:
    static constexpr const char* id = "scripts/ui/PopupHelpTopics";
    static constexpr const char* RootName = "PopupHelpTopicsRoot";
    static constexpr Vec2 Size{960, 640};
    static constexpr const char* ListKey = "Body.Bkg.Scroller._container.";
    static constexpr const char* ScrollerPath = "Body.Bkg.Scroller";
    static constexpr const char* SliderPath = "Body.SliderContainer.Slider";
    static constexpr Vec2 ButtonSize{211, 174};
    static constexpr int PerRow = 4;
    static constexpr int TopicsCount = 20;

    struct Topic {
        int id;
        std::string text;
        std::string icon;
    };
    std::vector<Topic> ContentList;

    // The framed box at the body's left holding the vertical list, as wide as the box and 6 less high;
    // the article has it too.
    static host::UIElementPtr createListBox(Vec2 size, Vec2 position);

protected:
    void build(Vec2 rootSize) override;
    void onShown() override;
    void onShiftTopCallback() override { onShown(); }

private:
    void FillList(double width);
    void ListButtonCallback();
};

} // namespace starbase
