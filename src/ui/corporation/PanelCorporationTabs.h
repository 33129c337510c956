#pragma once
// The tabs of the corporation side panel, each a namespace with create and destroy, and the operations
// of theirs that the panel's fixed button and text-edit tables reach.
//
// What a tab may count on and must keep:
// - create builds into state().mTabContentElement, a fresh "Container" of state().TabContentInfo.size,
//   with ListButtonsCallback emptied, no bubble and no bubble filler; it sets Hint's contentCreator to
//   its filler when it opens bubbles.
// - Its rows and bubble buttons go into ListButtonsCallback under their full paths (Path::List,
//   Path::HintBody); a list "ListScaledBg" > "Scroller" with "ListScaledBg" > "SliderContainer" > "Slider"
//   gets its slider moved by the panel. A bubble opens with Hint::hide, Hint::setGlobalPosition and
//   Hint::show.
// - destroy releases what create took (listeners, icons, the rating banner in ratingWaitPanel) and may
//   run again on a tab already ended: a forceHide on a closed panel ends the tab last selected once more.
// - An answer that may come late is wrapped in whileTab, and so reaches nothing once the tab has ended.

#include <string>
#include <vector>

namespace starbase {

namespace PanelCorporation {

namespace Chat {
void create();
void destroy();
void enterTextEdit();     // "SendButton"
void sentTroopsRequest(); // "RequestButton", which is not built
void editTextCallback(int event);
} // namespace Chat

namespace Bonus {
void create();
void destroy();
} // namespace Bonus

namespace Rating {
void create();
void destroy();
void SelectTab(const std::string& name); // a sub-tab: "TabsCon.TrophieTabButton" ...
} // namespace Rating

namespace War {
void create();
void destroy();
void onDeclareWar();
} // namespace War

// Until the tabs are built one stand-in serves all four names: it builds nothing and records each call,
// "Chat.create", "Rating.SelectTab TabsCon.TroopTabButton", "Chat.editTextCallback 2".
namespace StandInTab {
struct State {
    std::vector<std::string> calls;
};
} // namespace StandInTab

} // namespace PanelCorporation

} // namespace starbase
