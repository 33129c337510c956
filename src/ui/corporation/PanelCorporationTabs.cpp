// What the panel's list tabs share: the list frame with its slider, the member bubble's buttons, the
// visit and the kick confirmation.

#include "ui/corporation/PanelCorporationTabs.h"

#include <string>
#include <utility>

#include "core/Game.h"
#include "host/GameStateTypes.h"
#include "host/Pages.h"
#include "host/UIElement.h"
#include "ui/pages/GuestHUD.h"
#include "ui/corporation/PopupKickFromCorporate.h"
#include "ui/corporation/PanelCorporation.h"
#include "uikit/ScreenLayer.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace PanelCorporation {

// The element names are fixed, since ListScrollerPath, ListRowsPath and the panel's slider
// handling find the parts by them. The slider box lies one layer above the scroller because their
// edges overlap: in a 360 wide frame with a 350 wide scroller, the scroller ends at 355 and the
// slider begins at 352.
host::UIElementPtr createListFrame(Vec2 frameSize, Vec2 scrollerLess, double scrollerNumber, int scrollerLayer) {
    auto frame = UITools::createScaledBg("ListScaledBg", "corp_panel_list_bg_%s.png", 1, frameSize, {1, 2}, {1, 2}, {0, 0});
    frame->addChild(UITools::createScroll("Scroller", ScrollType::VERT, scrollerNumber, scrollerLayer, frameSize - scrollerLess,
                                          {1, 1}, {1, 1}, {0, 0}));
    // Centred vertically, so the 14 leaves 7 free above and below.
    const Vec2 sliderSize{5, frameSize.y - 14};
    auto box = UITools::createEmptyElement("SliderContainer", scrollerLayer + 1, sliderSize, {2, 1}, {2, 1}, {-3, 0});
    auto track = UITools::createImage("SliderBg", "corp_panel_slider_bg.png", 1, {1, 1}, {1, 1}, {0, 0});
    track->setSize(sliderSize);
    track->setAlpha(0.2, true);
    box->addChild(track);
    auto slider = UITools::createSlider("Slider", SliderType::VERT, "corp_panel_slider_knob.png", "corp_panel_slider_bg.png", "", "",
                                        2, sliderSize, {1, 1}, {1, 1}, {0, 0});
    slider->setAlpha(0.5, true);
    box->addChild(slider);
    frame->addChild(box);
    return frame;
}

// Works in global coordinates, so it stays right when the list is scrolled. For a 57 wide button
// and an inset of 16 the arrow lands 41 from the button's left edge.
bool showHintBeside(const std::string& path, double insideRight, int id) {
    auto container = PanelCorporation::state().mTabContentElement;
    auto element = container && container->isValid() ? container->getChildByPath(path) : nullptr;
    if (!element) return false;
    const Vec2 size = element->getSize();
    // Any bubble still open is closed before the position changes.
    Hint::hide();
    Hint::setGlobalPosition(element->getGlobalPositionLT() + Vec2{size.x - insideRight, size.y / 2});
    Hint::show(id);
    return true;
}

// The order of the names below sets the action numbers, which must match the switch in the tab's
// handler. The keys are the same for every row, so a new bubble's bindings replace those of the
// one before.
void bindMemberActions(const std::function<void(int, int)>& onAction, int row) {
    auto& table = PanelCorporation::state().ListButtonsCallback;
    int action = 0;
    for (const char* button : {".VisitButton", ".PromoteButton", ".DemoteButton", ".KickButton"}) {
        table[std::string(Path::HintBody) + button] = [onAction, action, row] { onAction(action, row); };
        ++action;
    }
}

void visitMember(const std::string& playerId) {
    game().host.pages->gotoPageFromScriptWithParam(GuestHUD::id, ScreenLayer::Page, InitPageType::tGuestDoruVizu, playerId,
                                                   -1, -1, "");
}

// The dialog's text and callback sit in one shared buffer and are filled in before the popup is
// shown; another use of that buffer replaces them.
void confirmKick(const std::string& name, std::function<void()> onYes) {
    auto& dialog = game().state<UIBuffer::State>().BufferYesNoDialog;
    dialog.textParam = name;
    dialog.yesCallback = std::move(onYes);
    game().host.pages->showPopupFromScript(PopupKickFromCorporate::id, ScreenLayer::Popup, true);
}

} // namespace PanelCorporation

} // namespace starbase
