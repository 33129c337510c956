/*
 * Runs the popup from which a developer reaches a player's base or a mission. A search is sent to
 * the host and its answer comes back separately through onDoruVizuFound, which writes the id into
 * a field and enables the two jumps; a jump then reads the id from that field. The mission list
 * needs no search and is filled once, while the popup is built. Rights are checked when a jump or
 * mission is pressed, not when its button is made, and each way out ends in a page change carrying
 * the id or mission name.
 */
#include "ui/editor/PopupDoruVizuSelect.h"

#include "core/Game.h"
#include "host/GameStateTypes.h"
#include "host/Missions.h"
#include "host/Pages.h"
#include "host/Player.h"
#include "host/UIElement.h"
#include "ui/editor/Editor.h"
#include "ui/pages/HUD.h"
#include "ui/widgets/ListSlider.h"
#include "uikit/Notification.h"
#include "uikit/ScreenLayer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

using Self = PopupDoruVizuSelect;

constexpr const char* kBlue = "popup_elem_btn_471_blue.png";
constexpr const char* kGray = "popup_elem_btn_471_gray.png";
constexpr const char* kGreen = "popup_elem_btn_471_green.png";
// ScrollerPath followed by "._container", where the scroller's items are addressed; the two must
// change together, or the mission buttons' callbacks would be stored under paths that match no
// button.
constexpr const char* kContent = "Body.SingleMissionsScaledBg.ScrollerScaledBg.Scroller._container";
constexpr int kMaxChars = 100;
constexpr double kBodyHeight = Self::Size.y - Popup::HeadHeight;
constexpr Vec2 kSearchBoxSize{920, 190};
constexpr Vec2 kKindSize{200, 60};
// The search box lies 15 below the body's top and the mission box 15 above its bottom, so taking
// off 40 leaves a gap of 10 between them.
constexpr Vec2 kMissionBoxSize{500, kBodyHeight - kSearchBoxSize.y - 40};
constexpr Vec2 kMissionSize{440, 60};
constexpr Vec2 kJumpSize{200, 70};
constexpr Vec2 kFieldSize{400, 60};
constexpr double kRowSpacing = 5;

host::Host& services() { return game().host; }

// A name field: the framed box holding the edit "TextEdit", grey, docked left, its input empty.
host::UIElementPtr createField(const std::string& name, const std::string& placeholder, Vec2 size, Vec2 anchor,
                               Vec2 align, Vec2 position) {
    auto field = UITools::createScaledBg(name, "popup_txt_bkg_02_blue_%s.png", 2, size, anchor, align, position);
    UITools::TextStyle style{.color = UITools::Color::Gray, .constrainSize = size - Vec2{20, 10}, .label = "middle"};
    auto edit = UITools::createTextEdit("TextEdit", placeholder, KeyboardType::ktName, style, 1, {0, 1}, {0, 1}, {10, 0},
                                        false, kMaxChars, UIPText::cmDockLeftCenter);
    edit->textEdit().setup(KeyboardType::ktName, kMaxChars, "", placeholder, {0, 0}, false);
    field->addChild(edit);
    return field;
}

// A missing root or field reads the same as an empty one: jump then does nothing, while the search
// sends the empty text.
std::string inputOf(const host::UIElementPtr& root, const char* path) {
    auto edit = root ? root->getChildByPath(path) : nullptr;
    return edit ? edit->textEdit().getText() : std::string();
}

} // namespace

// The boxes come first, because selectSearchType and updateScrollerContainer look their elements
// up by path. The kind preselected is the last entry of SearchKinds, index 3 of four, so a kind
// added at the end would become the default.
void PopupDoruVizuSelect::build(Vec2) {
    auto body = buildFrame(RootName, Size, "DoruVizu Select", {.bodySize = Vec2{Size.x, kBodyHeight}});
    buildSearchBox(body);
    buildMissionBox(body);
    buildJumps(body);
    selectSearchType(std::size(SearchKinds) - 1); // the player's name, at every opening
    updateScrollerContainer();
}

void PopupDoruVizuSelect::buildSearchBox(const host::UIElementPtr& body) {
    auto box = UITools::createScaledBg("SearchScaledBg", "popup_txt_bkg_03_blue_%s.png", 1, kSearchBoxSize, {1, 0},
                                       {1, 0}, {0, 15});
    UITools::TextStyle caption{.constrainSize = Vec2{kSearchBoxSize.x - 40, 30}, .label = "middle"};
    box->addChild(UITools::createText("CaptionText", "Custom base search", caption, 2, {1, 0}, {1, 0}, {0, 10}));
    const std::string prefix = std::string(SearchBox) + ".";
    for (std::size_t i = 0; i < std::size(SearchKinds); ++i) {
        // Centres the row of buttons: with steps of 220 the four stand at -330, -110, 110 and 330,
        // reaching 430 to either side in a box that has 460. The 1.5 is half of four less one and
        // holds only for four kinds.
        const double x = (static_cast<double>(i) - 1.5) * (kKindSize.x + 20);
        auto button = createTextButton(SearchKinds[i].button, kBlue, SearchKinds[i].caption, {1, 0}, {1, 0}, {x, 45},
                                       CaptionName, kKindSize);
        auto mark = UITools::createImage("SelectImage", kGreen, 1, {1, 1}, {1, 1}, {0, 0});
        mark->setSize(kKindSize);
        mark->setVisible(false);
        button->addChild(mark);
        box->addChild(button);
        ButtonCallback[prefix + SearchKinds[i].button] = [select = action(&Self::selectSearchType), i] { select(i); };
    }
    box->addChild(createField("SearchBaseText", "test player", {600, 60}, {0, 2}, {0, 2}, {20, -15}));
    box->addChild(createTextButton("GetMyBaseButton", kBlue, "Get base!", {2, 2}, {2, 2}, {-20, -15}, CaptionName,
                                   {260, 60}));
    ButtonCallback[SearchButtonPath] = action(&Self::searchMyBaseButton);
    body->addChild(box);
}

void PopupDoruVizuSelect::buildMissionBox(const host::UIElementPtr& body) {
    auto box = UITools::createScaledBg("SingleMissionsScaledBg", "popup_txt_bkg_03_blue_%s.png", 1, kMissionBoxSize,
                                       {0, 2}, {0, 2}, {20, -15});
    const Vec2 listSize = kMissionBoxSize - Vec2{20, 20};
    auto list = UITools::createEmptyElement("ScrollerScaledBg", 1, listSize, {1, 1}, {1, 1}, {0, 0});
    list->addChild(UITools::createScroll("Scroller", ScrollType::VERT, 1000, 1, listSize - Vec2{30, 0}, {0, 1}, {0, 1},
                                         {0, 0}));
    list->addChild(ListSlider::create({20, listSize.y}, {2, 1}, {2, 1}, {0, 0}));
    box->addChild(list);
    body->addChild(box);
    SlideLink[ScrollerPath] = SliderPath;
}

void PopupDoruVizuSelect::buildJumps(const host::UIElementPtr& body) {
    // The jumps take 530 to 730 and 740 to 940 of the body's 960, clear of the mission box that
    // ends at 520. Their tops are 110 above the bottom, and the id field below starts at 140,
    // which leaves 30 between.
    const struct {
        const char* name;
        const char* caption;
        double x;
        void (Self::*run)();
    } jumps[] = {{"GuestButton", "GUEST", -230, &Self::onGuest}, {"GoToBaseButton", "GO TO BASE", -20, &Self::onGoToBase}};
    for (const auto& j : jumps) {
        auto button = createTextButton(j.name, kBlue, j.caption, {2, 2}, {2, 2}, {j.x, -40}, CaptionName, kJumpSize);
        button->button().setStatePicture(ButtonState::DISABLED, kGray, {0, 0}, {1, 1}, UITools::Color::WhiteRGB);
        // Disabled through the element itself, as it is not yet in the body where a path could
        // find it.
        UITools::setDisabled(button, true);
        body->addChild(button);
        ButtonCallback[std::string("Body.") + j.name] = action(j.run);
    }
    body->addChild(createField("SearchedBadeId", "base id", kFieldSize, {2, 2}, {2, 2}, {-20, -140}));
}

// --- the search ---------------------------------------------------------------------------------------------

void PopupDoruVizuSelect::selectSearchType(std::size_t index) {
    // Walks all the kinds so that the former mark goes out as the new one comes on. The index is
    // used unchecked below and must be less than the number of SearchKinds.
    for (std::size_t i = 0; i < std::size(SearchKinds); ++i) {
        auto mark = mRootElement->getChildByPath(std::string(SearchBox) + "." + SearchKinds[i].button + ".SelectImage");
        if (mark) mark->setVisible(i == index);
    }
    mCurrentSearchType = SearchKinds[index].kind;
}

// Sent as typed, also when empty: what an empty name finds is the host's to say.
void PopupDoruVizuSelect::searchMyBaseButton() {
    // Nothing is reset while the answer is awaited: an id found earlier stays in its field, and
    // the jumps stay enabled for it.
    services().developer->searchDoruVizu(mCurrentSearchType, 0, inputOf(mRootElement, SearchEditPath));
}

void PopupDoruVizuSelect::onDoruVizuFound(const std::string& playerId) {
    if (auto edit = mRootElement ? mRootElement->getChildByPath(FoundIdPath) : nullptr) {
        // The id is set both as the element's text and as the edit's input, since the input is
        // what jump reads back.
        edit->text().change(playerId);
        edit->textEdit().setup(KeyboardType::ktName, kMaxChars, playerId, "base id", {0, 0}, false);
    }
    mFound = true;
    disableJumps();
}

void PopupDoruVizuSelect::disableJumps() {
    for (const char* path : {GuestPath, GoToBasePath}) UITools::setDisabledAt(mRootElement, path, !mFound);
}

void PopupDoruVizuSelect::applyDisabled() {
    disableJumps();
    ListSlider::disable(mRootElement, SliderPath);
}

// Another player's base needs the right to manage others; the exemption is the signed-in player's own
// id, never the owner of whatever base is loaded now.
void PopupDoruVizuSelect::jump(bool guest) {
    // The id is read when the jump is pressed, so what stands in the field at that moment counts.
    // An empty field ends the jump before the right is checked, and so without a toast.
    const std::string found = inputOf(mRootElement, FoundIdPath);
    if (found.empty()) return;
    auto& player = *services().player;
    if (found != player.getPlayerId() && !player.canManageOtherDoruVizu()) {
        Notification::add(-1, NoRight);
        return;
    }
    services().pages->gotoPageFromScriptWithParam(guest ? HUD::id : Editor::id, ScreenLayer::Page,
                                                  guest ? InitPageType::tGuestDoruVizu : InitPageType::tDevDoruVizu,
                                                  found, 0, 0, "");
}

// --- the missions -------------------------------------------------------------------------------------------

void PopupDoruVizuSelect::updateScrollerContainer() {
    auto& missions = *services().missions;
    const int tutorials = missions.getInfo_getReferenceNumTutorialMissions();
    const int campaign = missions.getInfo_getReferenceNumMissions();
    auto scroller = mRootElement->getChildByPath(ScrollerPath);
    const auto open = action(&Self::openMission);
    const std::string prefix = std::string(kContent) + ".";
    // One running number covers both lists, tutorials first, while the host counts each from 0.
    // With 3 tutorials and 10 campaign missions, 3 is tutorial 2, 4 is campaign mission 0 and 13
    // is campaign mission 9.
    for (int n = 1; n <= tutorials + campaign; ++n) {
        std::string name = n <= tutorials ? missions.getInfo_getReferenceTutorialMissionName(n - 1)
                                          : missions.getInfo_getReferenceMissionName(n - tutorials - 1);
        const std::string item = "Item_" + std::to_string(n);
        scroller->scroller().add(createTextButton(item, kBlue, name, {0, 0}, {0, 0}, {0, 0}, CaptionName, kMissionSize));
        // The name is moved into the callback, so the button that shows it has to be made before
        // this line.
        ButtonCallback[prefix + item] = [open, name = std::move(name)] { open(name); };
    }
    UITools::flushScroll(mRootElement, ScrollerPath, true, kRowSpacing);
}

// The list is shown whatever the player's rights, so the right to manage missions is asked for
// here, on each press. The mission's name travels in the same parameter as the player's id in
// jump; the page type tells the editor which it is.
void PopupDoruVizuSelect::openMission(const std::string& name) {
    if (!services().player->canManageMission()) {
        Notification::add(-1, NoRight);
        return;
    }
    services().pages->gotoPageFromScriptWithParam(Editor::id, ScreenLayer::Page, InitPageType::tDevMission, name, 0, 0, "");
}

} // namespace starbase
