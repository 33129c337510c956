#pragma once
// The developer's support switches: the four advisors (hired or not, level, experience, hire time left,
// reset), whether the tutorial is completed, and the level of the player's corporation. Each switch is
// one host call, after which the whole list is built again from the host's values. Its texts are
// literals of its own.

#include <string>

#include "host/Advisors.h"
#include "uikit/Popup.h"

namespace starbase {

class PopupSupportConfigs : public Popup {
public:
    static constexpr const char* id = "scripts/ui/PopupSupportConfigs";
    static constexpr const char* RootName = "PopupSupportConfigs";
    static constexpr Vec2 Size{960, 640};
    static constexpr const char* ScrollerPath = "Body.ScrollerScaledBg.Scroller";
    static constexpr const char* SliderPath = "Body.ScrollerScaledBg.SliderContainer.Slider";
    static constexpr const char* ContentPath = "Body.ScrollerScaledBg.Scroller._container";
    static constexpr double LineHeight = 60;

    // The rows by id: the four advisors, then the tutorial and the corporation's level.
    static constexpr int TutorialRow = 5;
    static constexpr int CorporationRow = 6;
    // A row's lines, each named as its element.
    enum class Line { enabled, level, exp, time, clear };

    host::UIElementPtr mContentElement; // the list, built anew at each change

protected:
    void build(Vec2 rootSize) override;
    void onShown() override { updateConfigList(); }
    void onShiftTopCallback() override;

private:
    void updateConfigList();
    void updateScrollerContainer();
    host::UIElementPtr createContent();
    host::UIElementPtr createAdvisorItem(int row, const char* name, host::Advisor& advisor);
    host::UIElementPtr createTutorialItem();
    host::UIElementPtr createCorporationItem();
    // A line's button and number edit, with their entries in the tables.
    host::UIElementPtr createButtonLine(int row, Line line, const char* lineName, const std::string& label,
                                        bool green, const std::string& caption, const char* picture = nullptr);
    host::UIElementPtr createEditLine(int row, Line line, const char* lineName, const std::string& label,
                                      const std::string& value);
    void onPressed(int row, Line line);
    void onEdited(const std::string& path, int row, Line line);
};

} // namespace starbase
