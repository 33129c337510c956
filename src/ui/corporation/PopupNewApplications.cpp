/*
 * Turns the entries that PanelCorporation::Invites holds into rows the player has to answer. build
 * lays out the frame and calls buildRows, which fills mRows and registers three callbacks under
 * each row's path. Accept and reject send their request and then call removeRow, while a visit
 * opens the applicant's page and leaves the row unanswered. mRowsLeft counts the open rows and
 * governs both the look of the close button and what onClose does.
 */
#include "ui/corporation/PopupNewApplications.h"

#include <string>

#include "core/Game.h"
#include "corporation_client/corporations.h"
#include "host/GameStateTypes.h"
#include "host/Pages.h"
#include "host/UIElement.h"
#include "ui/pages/GuestHUD.h"
#include "ui/corporation/PanelCorporation.h"
#include "uikit/ScreenLayer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

constexpr double kBodyHeight = PopupNewApplications::Size.y - Popup::HeadHeight;
constexpr Vec2 kUpPanelSize{920, 70};
// The body height less 15 above the description panel, the panel's own 70, a gap of 10 and 20
// below the list, 115 together.
constexpr Vec2 kListFrameSize{920, kBodyHeight - 15 - kUpPanelSize.y - 10 - 20};
constexpr Vec2 kScrollerSize{kListFrameSize.x - 30, kListFrameSize.y - 12};
constexpr Vec2 kSliderSize{5, kListFrameSize.y - 14};
constexpr Vec2 kRowSize{880, 86};
constexpr Vec2 kRowButtonSize{150, 60};
constexpr double kClosedAlpha = 0.4;

host::UIElementPtr figure(const std::string& name, const std::string& picture, const std::string& value, double x) {
    auto icon = UITools::createImage(name, picture, 1, {0, 1}, {0, 1}, {x, 0});
    UITools::TextStyle style{.label = "small"};
    icon->addChild(UITools::createText("Text", value, style, 1, {0, 1}, {2, 1}, {8, 0}, false));
    return icon;
}

host::UIElementPtr rowButton(const std::string& name, const std::string& picture, const std::string& key, double x) {
    auto button = UITools::createButtonWithAddImage(name, picture, 2, kRowButtonSize, {2, 1}, {2, 1}, {x, 0});
    UITools::TextStyle style{.constrainSize = kRowButtonSize - Vec2{16, 10}, .label = "small"};
    button->addChild(UITools::createText("Text", UITools::getString(key, true), style, 2, {1, 1}, {1, 1}, {0, 0}));
    return button;
}

// Has to agree with the element name createRow gives, because ItemCallback finds a row's buttons
// by this path.
std::string rowPath(int number) { return std::string(PopupNewApplications::RowsPath) + ".Item_" + std::to_string(number); }

} // namespace

void PopupNewApplications::build(Vec2) {
    auto body = buildFrame(RootName, Size, UITools::getString("NEW_APPLICTATIONS_HEADER"),
                           {.bodySize = Vec2{Size.x, kBodyHeight}});
    ButtonCallback["CloseButton"] = action(&PopupNewApplications::onClose);
    auto up = UITools::createScaledBg("UpPanel", "popup_txt_bkg_03_blue_%s.png", 1, kUpPanelSize, {1, 0}, {1, 0}, {0, 15});
    UITools::TextStyle style{.constrainSize = kUpPanelSize - Vec2{40, 10}, .label = "small"};
    up->addChild(UITools::createText("Text", UITools::getString("NEW_APPLICATIONS_DESCRIPTION"), style, 1, {1, 1}, {1, 1}, {0, 0}));
    body->addChild(up);

    auto frame = UITools::createScaledBg("ScrollerScaledBg", "popup_txt_bkg_02_blue_%s.png", 1, kListFrameSize, {1, 2},
                                         {1, 2}, {0, -20});
    frame->addChild(UITools::createScroll("Scroller", ScrollType::VERT, 100, 2, kScrollerSize, {0, 1}, {0, 1}, {6, 0}));
    auto sliderBox = UITools::createEmptyElement("SliderContainer", 2, kSliderSize, {2, 1}, {2, 1}, {-9, 0});
    auto track = UITools::createImage("SliderBg", "popup_slider_bg.png", 1, {1, 1}, {1, 1}, {0, 0});
    track->setSize(kSliderSize);
    track->setAlpha(0.2, true);
    sliderBox->addChild(track);
    auto slider = UITools::createSlider("Slider", SliderType::VERT, "popup_slider_knob.png", "popup_slider_bg.png", "", "",
                                        2, kSliderSize, {1, 1}, {1, 1}, {0, 0});
    slider->setAlpha(0.5, true);
    sliderBox->addChild(slider);
    frame->addChild(sliderBox);
    body->addChild(frame);
    SlideLink[ScrollerPath] = SliderPath;

    buildRows();
    // Comes after buildRows, which sets the count it reads. With no entries the popup can be
    // closed at once.
    setCloseEnabled(!anyRowLeft());
}

// The stack gives each element back the state it had before the show: the close button goes off again.
void PopupNewApplications::onShown() { setCloseEnabled(!anyRowLeft()); }

void PopupNewApplications::buildRows() {
    auto scroller = mRootElement->getChildByPath(ScrollerPath);
    // Finds the old elements by the numbers of the last build, so it must run before ItemIdArray
    // is cleared. The number of an answered row finds no element and is passed over.
    for (int number : ItemIdArray)
        if (auto row = scroller->getChildByPath("_container.Item_" + std::to_string(number))) game().host.ui->remove(row);
    ItemCallback.clear();
    ItemIdArray.clear();
    mRows.clear();
    mRowsLeft = 0;

    const auto& entries = PanelCorporation::Invites::state().InfoArray;
    mRows.reserve(entries.size());
    ItemIdArray.reserve(entries.size());
    const auto visit = action(&PopupNewApplications::onVisit);
    const auto accept = action(&PopupNewApplications::onAccept);
    const auto reject = action(&PopupNewApplications::onReject);
    int number = 0;
    for (const auto& entry : entries) {
        ++number;
        Row row{number, entry.applicationId, entry.playerId, nullptr};
        row.element = createRow(row, entry.name, entry.level, entry.trophie, entry.warpoint);
        scroller->scroller().add(row.element);
        const std::string path = rowPath(number);
        // The callbacks hold the row's number, not a reference into mRows, and look the row up
        // when clicked.
        ItemCallback[path + ".VisitButton"] = [visit, number] { visit(number); };
        ItemCallback[path + ".AcceptButton"] = [accept, number] { accept(number); };
        ItemCallback[path + ".RejectButton"] = [reject, number] { reject(number); };
        ItemIdArray.push_back(number);
        // One push for each entry in order keeps the row with number n at index n - 1, which the
        // handlers rely on.
        mRows.push_back(std::move(row));
    }
    mRowsLeft = mRows.size();
    scroller->scroller().flushAndArrange(RowSpacing);
}

host::UIElementPtr PopupNewApplications::createRow(const Row& row, const std::string& name, int level, int trophies,
                                                   int warpoints) {
    auto e = UITools::createImage("Item_" + std::to_string(row.number), "popup_new_applications_row.png", 1, {0, 0},
                                  {0, 0}, {0, 0});
    e->setSize(kRowSize);
    auto levelIcon = UITools::createImage("LevelIconImage", "icon_level.png", 1, {0, 1}, {0, 1}, {15, 0});
    UITools::TextStyle small{.label = "small"};
    levelIcon->addChild(UITools::createText("Text", std::to_string(level), small, 1, {1, 1}, {1, 1}, {0, 0}));
    e->addChild(levelIcon);
    UITools::TextStyle nameStyle{.constrainSize = Vec2{220, 40}, .label = "middle"};
    e->addChild(UITools::createText("NameText", name, nameStyle, 1, {0, 1}, {0, 1}, {90, 0}, false));
    e->addChild(figure("TrophiesIcon", "icon_trophies.png", std::to_string(trophies), 320));
    e->addChild(figure("WarpointIcon", "icon_warpoint.png", std::to_string(warpoints), 420));
    // The offsets run from the right edge in steps of 160: a button's 150 and a gap of 10.
    e->addChild(rowButton("VisitButton", "popup_elem_btn_471_blue.png", "CORPORATION_BUTTON_VISIT", -330));
    e->addChild(rowButton("AcceptButton", "popup_elem_btn_471_green.png", "BUTTON_ACCEPT", -170));
    e->addChild(rowButton("RejectButton", "popup_elem_btn_471_red.png", "BUTTON_REJECT", -10));
    return e;
}

void PopupNewApplications::onClose() {
    // Checked here as well, so that closing does not depend on the button being disabled.
    if (!anyRowLeft()) close();
}

void PopupNewApplications::onVisit(int number) {
    // Answered rows stay in mRows, so the index holds: after row 1 is answered, row 2 is still at
    // index 1.
    const Row& row = mRows.at(static_cast<std::size_t>(number - 1));
    game().host.pages->gotoPageFromScriptWithParam(GuestHUD::id, ScreenLayer::Page, InitPageType::tGuestDoruVizu,
                                                   row.playerId, -1, -1, "");
}

// The answer does not wait for the server: a failed one leaves the application there for the next poll.
void PopupNewApplications::onAccept(int number) {
    // The empty callback holds nothing of the popup, so a reply that comes after the close has
    // nothing here to touch.
    corporations::acceptApplication(mRows.at(static_cast<std::size_t>(number - 1)).applicationId, [](ReplyStatus) {});
    removeRow(number);
}

void PopupNewApplications::onReject(int number) {
    corporations::rejectApplication(mRows.at(static_cast<std::size_t>(number - 1)).applicationId, [](ReplyStatus) {});
    removeRow(number);
}

void PopupNewApplications::removeRow(int number) {
    Row& row = mRows.at(static_cast<std::size_t>(number - 1));
    // A null element marks an answered row. Without this check a second call would lower mRowsLeft
    // twice, and below zero the unsigned count would wrap and keep the popup from closing.
    if (!row.element) return;
    auto scroller = mRootElement->getChildByPath(ScrollerPath);
    // Read before the row goes and put back after the list is rearranged, so the player stays at
    // the same place in it.
    const Vec2 position = scroller->scroller().getScrollPosition();
    game().host.ui->remove(row.element);
    // Drops the element but keeps the entry, since erasing it would shift the index of the rows
    // after it.
    row.element.reset();
    --mRowsLeft;
    const std::string path = rowPath(number);
    for (const char* button : {".VisitButton", ".AcceptButton", ".RejectButton"}) ItemCallback.erase(path + button);
    scroller->scroller().flushAndArrange(RowSpacing);
    if (!anyRowLeft()) {
        // The last row is gone, so there is no scroll position worth restoring.
        setCloseEnabled(true);
        return;
    }
    scroller->scroller().setScrollPosition(position);
}

void PopupNewApplications::setCloseEnabled(bool enabled) {
    // Without a root element or a close button there is nothing to switch, and the call does
    // nothing.
    auto close = mRootElement ? mRootElement->getChild("CloseButton") : nullptr;
    if (!close) return;
    UITools::setDisabled(close, !enabled, true);
    close->setAlpha(enabled ? 1 : kClosedAlpha, true);
}

} // namespace starbase
