#pragma once
// What the corporate headquarters window and the modules of its tabs agree on. The window hands a tab
// the content size (and a list tab its kind), its five dispatch tables, emptied, the back-on-top hook,
// cleared, and a way to have it rebuild the tab; the tab returns one element "TabContent", which the
// window puts under "Body", so every path a tab registers begins with "Body.TabContent.". Anything that
// may come later (a value entered in another popup) reaches a tab through whileOpen, which the window
// makes one of its own actions; a tab that listens elsewhere leaves the removal to the window. What a
// tab keeps from one build to the next lives in the Game for the run.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/Host.h"
#include "host/UIElement.h"
#include "host/Vec2.h"
#include "uikit/Screen.h"

namespace starbase {

namespace corporateTabs {

inline constexpr const char* Content = "Body.TabContent.";

struct Tables {
    ButtonTable ItemCallback;
    std::map<std::string, std::string> ItemSlideLink; // scroller path to its slider's
    ButtonTable ItemTextEditStartCallback;
    ButtonTable ItemTextEditEnterCallback;
    ButtonTable ItemTextEditFinishCallback;
};

using TextAction = std::function<void(const std::string&)>;

struct TabHost {
    Vec2 size;
    int kind = 0; // the list tab's kind
    Tables& tables;
    std::function<void()>& currentTabCallback;
    std::function<void()> updateContent;
    // The action, run only while the window is open.
    std::function<TextAction(TextAction)> whileOpen;
    // An entry of ItemCallback made later (a row that arrives), through an action of the window.
    std::function<void(const std::string&, std::function<void()>)> addItem;
    // Controls the tab built disabled, which the window keeps disabled as the popup stack lets it go.
    std::vector<host::UIElementPtr>& disabled;
};

class CorporateTab {
public:
    virtual ~CorporateTab() = default;
    virtual host::UIElementPtr createElem(TabHost& host) = 0;
};

// "ScrollerScaledBg" of that size with its vertical "Scroller" and the display-only "Slider" that follows
// it, its slide link entered.
host::UIElementPtr scrollFrame(TabHost& host, Vec2 size, Vec2 corner);
// The shared look of the tabs' panels.
host::UIElementPtr panel(const std::string& name, Vec2 size, Vec2 corner, Vec2 position);
host::UIElementPtr label(const std::string& name, const std::string& text, const std::string& font, Vec2 corner, Vec2 position,
                         double sizeCorrect = 0, host::Color colour = 0xFFFFFFFF, Vec2 wrap = {0, 0});
// A button with its caption; disabled, it shows the grey picture given and takes no touches.
host::UIElementPtr button(const std::string& name, const std::string& picture, const std::string& caption, Vec2 size, Vec2 corner,
                          Vec2 position, bool enabled = true, const std::string& greyPicture = "");
// The star icon and a figure beside it, in a group as wide as both and 5 more.
host::UIElementPtr figure(const std::string& name, const std::string& value, Vec2 corner, Vec2 position);
// A new figure in such a group, the group's width moving with the text's.
void setFigure(const host::UIElementPtr& group, const std::string& value);
// The digits of an entry as a number; none without one.
bool digitsOf(const std::string& text, int& value);

} // namespace corporateTabs

} // namespace starbase
