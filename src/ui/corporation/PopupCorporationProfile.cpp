/*
 * Fills a card and a member list from two requests in turn: onShown asks for the corporation, its
 * answer fills the card and asks for the members, and their answer builds the rows. Wait banners
 * cover both parts until then. Callbacks are bound by element path, many of them before their
 * button exists. The bubble knows its member by row number alone, which hintMember turns into an
 * entry of MembersId, so rows and entries are rebuilt together. Promote, demote and kick redraw
 * from the client's cached list.
 */
#include "ui/corporation/PopupCorporationProfile.h"

#include <algorithm>

#include "core/Game.h"
#include "corporation_client/corporations.h"
#include "host/Corporation.h"
#include "host/GameStateTypes.h"
#include "host/Pages.h"
#include "host/Player.h"
#include "host/Social.h"
#include "ui/pages/GuestHUD.h"
#include "ui/corporation/PopupCorporationLogo.h"
#include "ui/corporation/PopupCorporationSettings.h"
#include "ui/corporation/PopupKickFromCorporate.h"
#include "ui/corporation/PopupLeaveCorporate.h"
#include "ui/corporation/PopupApplicationSent.h"
#include "ui/corporation/PopupJoinCorporation.h"
#include "uikit/Notification.h"
#include "uikit/PopupAnimManager.h"
#include "uikit/ScreenLayer.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

using Self = PopupCorporationProfile;

constexpr const char* kWait = "#wait...";
// The card and the list are also the areas their wait banners cover, so these two sizes go to
// beginWait as well.
constexpr Vec2 kCardSize{920, 230};
constexpr Vec2 kListSize{920, 300};
// Starting 10 px in, the window of the rows ends at 880 of the list's 920 px; the 20 px slider, 10
// px from the right edge, begins at 890.
constexpr Vec2 kScrollerSize{870, 280};
constexpr Vec2 kRowSize{860, 70};
constexpr Vec2 kFigureSize{170, 44};
// As high as the longest bubble: four actions make a panel of 44 * 4 + 22 = 198 px. The panel
// takes 130 of the 147 px from the left, and the arrow sits at the right edge.
constexpr Vec2 kHintSize{147, 198};
constexpr double kHintWidth = 130;
constexpr Vec2 kRowButtonSize{140, 50};
constexpr const char* kGrayRowButton = "popup_elem_join_corp_btn_gray.png";

// A value other than president or top manager reads as manager.
const char* positionKey(corpPosition::Position p) {
    switch (p) {
    case corpPosition::president: return "CORPORATION_PRESIDENT";
    case corpPosition::top_manager: return "CORPORATION_TOP_MANAGER";
    default: return "CORPORATION_MANAGER";
    }
}

// A value other than open or byRequest reads as closed. A record without a status does not end up
// there: onGetCorporationInfo turns it into open first.
const char* statusKey(corpStatus::Status s) {
    switch (s) {
    case corpStatus::open: return "CORPORATION_RECRUITMENT_OPEN";
    case corpStatus::byRequest: return "CORPORATION_RECRUITMENT_BY_REQUEST";
    default: return "CORPORATION_RECRUITMENT_CLOSED";
    }
}

using UITools::openPopup;

UITools::TextStyle smallStyle(Vec2 box) { return {.constrainSize = box, .label = "small"}; }

using UITools::setText;

// A figure box of the card: its icon and its text, "#wait..." until the information comes.
host::UIElementPtr figureBox(const char* name, const char* icon, Vec2 position) {
    auto box = UITools::createScaledBg(name, "popup_txt_bkg_02_blue_%s.png", 1, kFigureSize, {0, 0}, {0, 0}, position);
    box->addChild(UITools::createImage("Icon", icon, 1, {0, 1}, {0, 1}, {6, 0}));
    // The text may take the box less 50 by 8 px, that is 120 x 36, and starts 44 px in to clear
    // the icon. Its name "Text" is part of the paths onGetCorporationInfo writes to, such as
    // MemberImageBg.Text.
    auto style = smallStyle({kFigureSize.x - 50, kFigureSize.y - 8});
    box->addChild(UITools::createText("Text", kWait, style, 2, {0, 1}, {0, 1}, {44, 0}, false));
    return box;
}

// Serves the card and the rows. The card's level is overwritten later through
// NameImageBg.LevelImage.Text, so both element names belong to that path.
host::UIElementPtr levelBadge(const std::string& level, Vec2 anchor, Vec2 align, Vec2 position) {
    auto badge = UITools::createImage("LevelImage", "corp_panel_icon_level.png", 2, anchor, align, position);
    auto style = smallStyle({40, 30});
    badge->addChild(UITools::createText("Text", level, style, 1, {1, 1}, {1, 1}, {0, 0}));
    return badge;
}

// The number hangs 6 px to the right of the icon as its child, so x places the pair as a whole.
host::UIElementPtr rowFigure(const char* name, const char* icon, int value, double x) {
    auto image = UITools::createImage(name, icon, 1, {0, 1}, {0, 1}, {x, 0});
    auto style = smallStyle({90, 30});
    image->addChild(UITools::createText("Text", UITools::getNumber(value), style, 1, {0, 1}, {2, 1}, {6, 0}, false));
    return image;
}

// Makes the buttons of the rows and of the bubble. Both can be locked while still visible (the own
// row's INFO, an action that does not fit the member), hence the grey picture for the disabled
// state.
host::UIElementPtr smallButton(const std::string& name, const char* picture, const char* captionKey, Vec2 anchor,
                               Vec2 align, Vec2 position) {
    auto button = UITools::createButtonWithAddImage(name, picture, 2, kRowButtonSize, anchor, align, position);
    button->button().setStatePicture(ButtonState::DISABLED, kGrayRowButton, {0, 0}, {1, 1}, UITools::Color::WhiteRGB);
    auto style = smallStyle(kRowButtonSize - Vec2{10, 6});
    button->addChild(UITools::createText("Text", UITools::getString(captionKey, true), style, 2, {1, 1}, {1, 1}, {0, 0}));
    return button;
}

} // namespace

// --- the opening ----------------------------------------------------------------------------------------

void PopupCorporationProfile::build(Vec2) {
    // Paired with the unload in onDestroy. The atlases are asked for here, well before the
    // record's answer draws the logo.
    UITools::loadLogoAtlases();
    auto body = buildFrame(RootName, Size, UITools::getString("CORPORATION_PROFILE_HEADER"));

    auto card = UITools::createScaledBg("UpPanel", "popup_txt_bkg_03_blue_%s.png", 1, kCardSize, {1, 0}, {1, 0}, {0, 10});
    auto name = UITools::createScaledBg("NameImageBg", "popup_txt_bkg_02_blue_%s.png", 1, {360, 50}, {0, 0}, {0, 0}, {200, 10});
    // The 99 stands in until the record brings the level.
    name->addChild(levelBadge("99", {1, 1}, {0, 1}, {0, 0}));
    auto nameStyle = UITools::TextStyle{.constrainSize = Vec2{300, 40}, .label = "middle"};
    name->addChild(UITools::createText("Text", kWait, nameStyle, 2, {0, 1}, {0, 1}, {40, 0}, false));
    card->addChild(name);
    card->addChild(figureBox("MemberImageBg", "icon_members.png", {200, 70}));
    card->addChild(figureBox("StatusImageBg", "icon_lock.png", {390, 70}));
    card->addChild(figureBox("TrophiesImageBg", "icon_trophies.png", {200, 124}));
    card->addChild(figureBox("WinsImageBg", "icon_wins.png", {390, 124}));
    auto motto = smallStyle({420, 50});
    card->addChild(UITools::createText("MottoText", kWait, motto, 2, {0, 0}, {0, 0}, {200, 176}, false));
    // The first argument is the key by which endWait finds the banner in onGetCorporationInfo, so
    // the two spellings must agree.
    beginWait("Body.UpPanel", card, kCardSize);
    body->addChild(card);

    auto list = UITools::createScaledBg("ScrollerScaledBg", "popup_txt_bkg_03_blue_%s.png", 1, kListSize, {1, 2}, {1, 2},
                                        {0, -10});
    list->addChild(UITools::createScroll("Scroller", ScrollType::VERT, 0, 1, kScrollerSize, {0, 1}, {0, 1}, {10, 0}));
    auto sliderCon = UITools::createEmptyElement("SliderContainer", 1, {20, kScrollerSize.y}, {2, 1}, {2, 1}, {-10, 0});
    sliderCon->addChild(UITools::createSlider("Slider", SliderType::VERT, "popup_elem_slider_knob.png",
                                              "popup_elem_slider_bg.png", "", "", 1, {20, kScrollerSize.y}, {0, 0},
                                              {0, 0}, {0, 0}));
    list->addChild(sliderCon);
    beginWait(ScrollerPath, list, kListSize);
    body->addChild(list);
    SlideLink[ScrollerPath] = "Body.ScrollerScaledBg.SliderContainer.Slider";

    // None of these nine buttons exists yet. addActionButtons adds some of the first five once the
    // record is in, and memberActionHint one to four of the others with each bubble. The names
    // used there must match these paths.
    ButtonCallback["Body.UpPanel.JoinButton"] = action(&Self::onJoin);
    ButtonCallback["Body.UpPanel.SendButton"] = action(&Self::onSend);
    ButtonCallback["Body.UpPanel.LeaveButton"] = action(&Self::onLeave);
    ButtonCallback["Body.UpPanel.ReportButton"] = action(&Self::onReport);
    ButtonCallback["Body.UpPanel.SettingButton"] = action(&Self::onSetting);
    const std::string hint = std::string(HintPath) + ".";
    ButtonCallback[hint + "VisitButton"] = action(&Self::onHintVisit);
    ButtonCallback[hint + "PromoteButton"] = action(&Self::onPromote);
    ButtonCallback[hint + "DemoteButton"] = action(&Self::onDemote);
    ButtonCallback[hint + "KickButton"] = action(&Self::onKick);
}

// Nothing is asked before the popup has slid in.
void PopupCorporationProfile::onShown() {
    // A reference, so the own id written below lands in the shared buffer. onGetCorporationInfo,
    // onJoin and onSend read the id from there later.
    auto& profileId = UIBuffer::load().BufferCorpInfo.profileId;
    const auto own = corporations::getOurCorporationId();
    if (profileId.empty()) {
        // with no corporation of the player's own there is nothing to ask for: the banners stay
        if (!own) return;
        profileId = *own;
    }
    // Settled before the request goes out: createItem chooses between INFO and Visit by it, and
    // the list handler decides by it whether there is an own row to lock.
    mIsMyCorp = own && *own == profileId;
    corporations::getCorporationInfo(profileId, action(&Self::onGetCorporationInfo));
    disableOwnRow();
}

// An answer that is not completed, or has no record, changes nothing: the banners stay and the
// members are not asked for.
void PopupCorporationProfile::onGetCorporationInfo(ReplyStatus status, const CorporationRecordPtr& record) {
    if (status != host::QVProtocolResponse::sCompleted || !record) return;
    // Must be set before addActionButtons, which compares it with the own corporation to choose
    // the buttons. The answer to a join request is judged by it too.
    mUID = UIBuffer::load().BufferCorpInfo.profileId;
    mName = record->name.value_or("");
    mDesc = record->motto.value_or("");
    const std::string card = "Body.UpPanel.";
    setText(mRootElement, card + "NameImageBg.Text", mName);
    setText(mRootElement, card + "NameImageBg.LevelImage.Text", std::to_string(record->level.value_or(0)));
    setText(mRootElement, card + "MemberImageBg.Text",
            std::to_string(record->members.value_or(0)) + "/" + std::to_string(record->capacity.value_or(0)));
    // A missing status counts as open, for the text as well as for the choice of buttons.
    const auto recruitment = record->status.value_or(corpStatus::open);
    setText(mRootElement, card + "StatusImageBg.Text", UITools::getString(statusKey(recruitment)));
    setText(mRootElement, card + "TrophiesImageBg.Text", UITools::getNumber(record->trophies.value_or(0)));
    setText(mRootElement, card + "WinsImageBg.Text", UITools::getNumber(record->wins.value_or(0)));
    setText(mRootElement, card + "MottoText", mDesc);
    addActionButtons(recruitment);
    // The logo is added here and not in build, as its pictures are known from the record alone. A
    // record without a logo is drawn from an empty one.
    if (auto panel = mRootElement->getChild("Body")->getChild("UpPanel")) {
        panel->addChild(PopupCorporationLogo::createClanLogo(record->logo.value_or(CorporationLogoRecord{}), RootName, LogoSize));
    }
    endWait("Body.UpPanel");
    // The members are asked for by the id just stored, so the list keeps its banner through both
    // requests.
    corporations::getCorporationMemberList(mUID, action(&Self::onGetCorporationMemberList));
}

// By the own corporation as the client holds it now.
void PopupCorporationProfile::addActionButtons(corpStatus::Status status) {
    auto panel = mRootElement->getChildByPath("Body.UpPanel");
    const auto own = corporations::getOurCorporationId();
    // Two slots at the right edge, 25 and 125 px down. The upper one holds the main action, the
    // lower one Report or Settings.
    const auto add = [&](const char* name, const char* picture, const char* caption, bool first) {
        panel->addChild(createCaptionButton(name, picture, caption, {2, 0}, {2, 0}, {-20, first ? 25.0 : 125.0}));
    };
    // For a player without a corporation, open gives Join, byRequest gives the application, and
    // closed gives neither, which leaves Report alone. The first two exclude each other and so
    // share the upper slot.
    if (!own) {
        if (status == corpStatus::open) add("JoinButton", "popup_elem_btn_471_green.png", "JOIN", true);
        if (status == corpStatus::byRequest) add("SendButton", "popup_elem_btn_471_green.png", "SEND_APPLICATION", true);
        add("ReportButton", "popup_elem_btn_471_blue.png", "REPORT", false);
    } else if (*own == mUID) {
        add("LeaveButton", "popup_elem_btn_471_red.png", "LEAVE", true);
        add("SettingButton", "popup_elem_btn_471_blue.png", "SETTINGS", false);
    } else {
        // A member of another corporation cannot join from here, so the upper slot stays empty
        // whatever the status is.
        add("ReportButton", "popup_elem_btn_471_blue.png", "REPORT", false);
    }
}

// --- the members --------------------------------------------------------------------------------------------

void PopupCorporationProfile::onGetCorporationMemberList(ReplyStatus status, const MemberListPtr& members) {
    // Handles the first list and each redraw from the cache alike, so it has to clear whatever an
    // earlier list left. An answer that is not completed keeps the rows as they are.
    if (status != host::QVProtocolResponse::sCompleted || !members) return;
    // Closed before the rows change, as the same row number may stand for another member
    // afterwards.
    hideHint();
    auto scroller = mRootElement->getChildByPath(ScrollerPath);
    // Read before the rows go and put back after the new ones are arranged, so that a promotion
    // far down the list does not lose the player's place.
    const Vec2 offset = scroller->scroller().getScrollPosition();
    for (const auto& row : mRows)
        if (row && row->isValid()) game().host.ui->remove(row);
    mRows.clear();
    MembersId.clear();
    mOwnRowPath.clear();
    mRows.reserve(members->size());
    MembersId.reserve(members->size());
    const std::string me = ownPlayerId();
    int n = 0;
    for (const auto& member : *members) {
        // Empty entries are skipped before n moves. With A, nothing, B in the list, B becomes row
        // 2 and MembersId[1], which is where hintMember looks for it.
        if (!member) continue;
        ++n;
        auto row = createItem(n, *member);
        // Spells out the path createItem has given the row's button. In another corporation it
        // stays empty, and disableOwnRow does nothing.
        if (mIsMyCorp && member->playerId == me) mOwnRowPath = std::string(RowsPath) + ".Item_" + std::to_string(n) + ".Button";
        scroller->scroller().add(row);
        mRows.push_back(row);
        MembersId.push_back({member->playerId, member->name, member->position});
    }
    // Adding alone does not place the rows: they are laid out here, 5 px apart, and the offset is
    // applied to the finished list.
    scroller->scroller().flushAndArrange(RowSpacing);
    scroller->scroller().setScrollPosition(offset);
    // The buttons were just made anew and are enabled, so the own row's lock has to be set again.
    disableOwnRow();
    endWait(ScrollerPath);
}

// The number n is the figure shown, the element's name and the argument of showHint at once; a
// change to one of these uses must carry the others along.
host::UIElementPtr PopupCorporationProfile::createItem(int n, const CorporationMemberRecord& member) {
    const std::string name = "Item_" + std::to_string(n);
    auto row = UITools::createImage(name, "popup_elem_corp_profile_row.png", 1, {0, 0}, {0, 0}, {0, 0});
    row->setSize(kRowSize);
    const bool mine = member.playerId == ownPlayerId();
    // The own row is marked by a second copy of the row picture. This depends on the player's id
    // alone, while the lock of the button also needs mIsMyCorp.
    if (mine) {
        auto mark = UITools::createImage("SelectImage", "popup_elem_corp_profile_row.png", 1, {0, 0}, {0, 0}, {0, 0});
        mark->setSize(kRowSize);
        row->addChild(mark);
    }
    auto numStyle = smallStyle({40, 30});
    row->addChild(UITools::createText("NumText", std::to_string(n), numStyle, 2, {0, 1}, {0, 1}, {10, 0}));
    row->addChild(levelBadge(std::to_string(member.level), {0, 1}, {0, 1}, {55, 0}));
    auto nameStyle = smallStyle({200, 30});
    row->addChild(UITools::createText("NameText", member.name, nameStyle, 2, {0, 0}, {0, 0}, {110, 8}, false));
    auto statusStyle = smallStyle({200, 26});
    row->addChild(UITools::createText("StatusText", UITools::getString(positionKey(member.position)), statusStyle, 2,
                                      {0, 2}, {0, 2}, {110, -8}, false));
    row->addChild(rowFigure("TrophiesIcon", "icon_trophies.png", member.trophies, 350));
    row->addChild(rowFigure("TroopsIcon", "icon_soldiers.png", member.troops_donated, 500));
    // Assigning replaces the callback of an earlier row with this number, so after a redraw row 3
    // acts for the member now in it. The number and the player's id are copied into the lambdas,
    // which therefore do not depend on the record.
    const std::string path = std::string(RowsPath) + "." + name + ".Button";
    if (mIsMyCorp) {
        row->addChild(smallButton("Button", "popup_elem_join_corp_btn_green.png", "INFO", {2, 1}, {2, 1}, {-10, 0}));
        ButtonCallback[path] = [hint = action(&Self::showHint), n] { hint(n); };
    } else {
        row->addChild(smallButton("Button", "popup_elem_join_corp_btn_blue.png", "CORPORATION_BUTTON_VISIT", {2, 1},
                                  {2, 1}, {-10, 0}));
        ButtonCallback[path] = [visit = action(&Self::onVisit), id = member.playerId] { visit(id); };
    }
    return row;
}

// The popup stack gives a popup its input back at the end of its animations: the own row's INFO again.
void PopupCorporationProfile::disableOwnRow() {
    if (mOwnRowPath.empty()) return;
    if (auto button = mRootElement->getChildByPath(mOwnRowPath)) UITools::setDisabled(button, true);
}

std::string PopupCorporationProfile::ownPlayerId() { return game().host.player->getPlayerId(); }

// Rows count from 1 and the vector from 0, so row 3 is MembersId[2]. The result is null for 0, the
// value before the first bubble, and for a number past the end of a list that has shrunk. The
// pointer leads into the vector and dies with the next rebuild, so use it at once and do not store
// it.
const PopupCorporationProfile::MemberEntry* PopupCorporationProfile::hintMember() const {
    if (mPlayerIdHint < 1 || static_cast<std::size_t>(mPlayerIdHint) > MembersId.size()) return nullptr;
    return &MembersId[static_cast<std::size_t>(mPlayerIdHint - 1)];
}

// --- the bubble ---------------------------------------------------------------------------------------------

void PopupCorporationProfile::showHint(int n) {
    // A second press on the row's button closes its bubble instead of opening it again.
    if (Hint.id == n) {
        hideHint();
        return;
    }
    auto button = mRootElement->getChildByPath(std::string(RowsPath) + ".Item_" + std::to_string(n) + ".Button");
    if (!button) return;
    // The point lies 11 px in from the button's left edge, at half its height. The container's
    // right edge is put on it, so the bubble opens to the left.
    const Vec2 anchor = button->getGlobalPositionLT() + Vec2{11, button->getSize().y / 2};
    // Kept apart from Hint.id because hideHint resets that one, while the member must still be
    // known after the bubble has closed, as in onKick and onKickConfirmed.
    mPlayerIdHint = n;
    hideHint();
    Hint.globalPos = anchor;
    Hint.id = n;

    auto body = mRootElement->getChild("Body");
    // The bubble is a child of Body, hence the subtraction of Body's corner from the global point.
    // Not being part of the row, it would not follow a scroll.
    auto container = UITools::createEmptyButton("HintContainer", 150, kHintSize, {2, 1}, {0, 0},
                                                anchor - body->getGlobalPositionLT());
    auto arrow = UITools::createImage("ArrowImage", "corp_panel_tip_arrow_flip.png", 2, {2, 1}, {2, 1}, {0, 0});
    arrow->setAlpha(0.7);
    container->addChild(arrow);
    body->addChild(container);
    Hint.elem = container;
    auto panel = UITools::createScaledBg("HintScaledBg", "popup_txt_bkg_03_blue_%s.png", 1, {kHintWidth, 66}, {0, 1},
                                         {0, 1}, {0, 0});
    container->addChild(panel);
    // Called before the measuring below, as it replaces the provisional height of 66 px by the one
    // the buttons need.
    memberActionHint(panel);

    // kept 2 px inside the screen; the arrow stays on its row
    const double screen = game().state<UITools::State>().RootParam.size.y;
    const double top = panel->getGlobalPositionLT().y;
    const double height = panel->getSize().y;
    double shift = 0;
    // On a screen 768 px high, a panel of 198 px with its top at -30 moves down by 32. One with
    // its top at 600 would end at 798 and moves up by 32 to end at 766. If both ends stick out,
    // the top decides.
    if (top < 2) shift = 2 - top;
    else if (top + height > screen - 2) shift = screen - 2 - (top + height);
    if (shift != 0) panel->setPosition(panel->getPosition() + Vec2{0, shift});
}

// The player's own position decides which actions appear, the member's position which of them can
// be pressed. A president gets all four, a top manager Visit and Promote, others Visit alone.
// Promote needs a manager and Demote a top manager; a row without an entry is taken for a manager.
void PopupCorporationProfile::memberActionHint(const host::UIElementPtr& panel) {
    const MemberEntry* member = hintMember();
    const auto info = game().host.corporation->getCorporationInfo();
    const auto own = corporations::corpPositionFromString(info ? info->getPlayerPosition() : "");
    const auto theirs = member ? member->position : corpPosition::manager;
    struct Choice {
        const char* name;
        const char* picture;
        const char* caption;
        bool enabled;
    };
    std::vector<Choice> choices{{"VisitButton", "popup_elem_join_corp_btn_blue.png", "CORPORATION_BUTTON_VISIT", true}};
    if (own == corpPosition::president || own == corpPosition::top_manager)
        choices.push_back({"PromoteButton", "popup_elem_join_corp_btn_blue.png", "CORPORATION_BUTTON_PROMOTE",
                           theirs == corpPosition::manager});
    if (own == corpPosition::president) {
        choices.push_back({"DemoteButton", "popup_elem_join_corp_btn_blue.png", "CORPORATION_BUTTON_DEMOTE",
                           theirs == corpPosition::top_manager});
        choices.push_back({"KickButton", "popup_elem_join_corp_btn_red.png", "CORPORATION_BUTTON_KICK", true});
    }
    const double k = static_cast<double>(choices.size());
    // Four buttons give a height of 198 and offsets of -66, -22, 22 and 66 around the middle; a
    // single one gives 66 and 0. The term 22 * (k - 1) is what keeps the column centred.
    panel->setSize({kHintWidth, HintButtonStep * k + 22});
    for (std::size_t i = 0; i < choices.size(); ++i) {
        const auto& c = choices[i];
        auto button = smallButton(c.name, c.picture, c.caption, {1, 1}, {1, 1},
                                  {0, HintButtonStep * static_cast<double>(i) - 22 * (k - 1)});
        button->setSize({kHintWidth - 14, 40});
        UITools::setDisabled(button, !c.enabled);
        panel->addChild(button);
    }
}

// May be called with no bubble open, as the list handler does, and an element that has already
// gone is merely forgotten. The id -1 matches no row, so the next press opens a bubble again.
void PopupCorporationProfile::hideHint() {
    if (Hint.elem && Hint.elem->isValid()) game().host.ui->remove(Hint.elem);
    Hint.elem.reset();
    Hint.id = -1;
}

// --- the actions ------------------------------------------------------------------------------------------

void PopupCorporationProfile::onJoin() {
    // Asked again at the press, since the player may have got a corporation after the button was
    // added.
    if (corporations::getOurCorporationId()) return;
    corporations::joinCorporation(UIBuffer::load().BufferCorpInfo.profileId, action(&Self::onJoinComplete));
}

// Sends the same request as onJoin. The difference lies in the answer: here completion is taken as
// a filed application, without a look at the membership.
void PopupCorporationProfile::onSend() {
    if (corporations::getOurCorporationId()) return;
    corporations::joinCorporation(UIBuffer::load().BufferCorpInfo.profileId, action(&Self::onSendComplete));
}

void PopupCorporationProfile::onJoinComplete(ReplyStatus status) {
    // A failure is notified, and other statuses short of completed end here in silence.
    // onSendComplete makes the same tests, but is reached from here with sCompleted alone, so no
    // notice appears twice.
    if (status == host::QVProtocolResponse::sFailed) Notification::add(0);
    if (status != host::QVProtocolResponse::sCompleted) return;
    // only an accepted invitation makes this the player's corporation; any other completed answer filed
    // an application
    const auto own = corporations::getOurCorporationId();
    if (!own || *own != mUID) {
        onSendComplete(status);
        return;
    }
    // The host is told of the membership before the popups change. The next popup is a queued
    // step, not opened directly while the others are being hidden.
    game().host.corporation->onJoinCorporation();
    PopupAnimManager::hideAll();
    PopupAnimManager::Queue::addStep([] { openPopup(PopupJoinCorporation::id); });
}

void PopupCorporationProfile::onSendComplete(ReplyStatus status) {
    if (status == host::QVProtocolResponse::sFailed) Notification::add(0);
    if (status != host::QVProtocolResponse::sCompleted) return;
    UIBuffer::load().BufferCorpInfo.savedCorpName = mName;
    // The queue is emptied before the new step is added; the other way round, that step would be
    // thrown away too.
    PopupAnimManager::Queue::clearAllSteps();
    PopupAnimManager::hidePopupWithoutShift(mRootElement);
    PopupAnimManager::Queue::addStep([] { openPopup(PopupApplicationSent::id); });
}

void PopupCorporationProfile::onLeave() { openPopup(PopupLeaveCorporate::id); }
void PopupCorporationProfile::onSetting() { openPopup(PopupCorporationSettings::id); }
// The three values are filled by the time this can be pressed, as Report is added by the answer
// that sets them.
void PopupCorporationProfile::onReport() { game().host.social->sendCorporationReportEmail(mUID, mName, mDesc); }

// The page changes under the profile; it does not close itself first.
void PopupCorporationProfile::onVisit(const std::string& playerId) {
    game().host.pages->gotoPageFromScriptWithParam(GuestHUD::id, ScreenLayer::Page, InitPageType::tGuestDoruVizu, playerId,
                                                   -1, -1, "");
}

void PopupCorporationProfile::onHintVisit() {
    if (const MemberEntry* member = hintMember()) onVisit(member->id);
}

// The answer itself is not looked at. What shows the new position is the redraw, and its handler
// also closes the bubble.
void PopupCorporationProfile::onPromote() {
    if (const MemberEntry* member = hintMember()) corporations::promoteMember(member->id, [](ReplyStatus) {});
    redrawFromCache();
}

// Works like onPromote. Without an entry for the row nothing is sent, yet the list is still
// redrawn.
void PopupCorporationProfile::onDemote() {
    if (const MemberEntry* member = hintMember()) corporations::demoteMember(member->id, [](ReplyStatus) {});
    redrawFromCache();
}

// The first phase asks; the confirmation's Yes runs the second.
void PopupCorporationProfile::onKick() {
    hideHint();
    // The lookup works after hideHint, which leaves mPlayerIdHint alone. The entry serves here for
    // the name in the dialog; onKickConfirmed looks it up again.
    const MemberEntry* member = hintMember();
    auto& dialog = UIBuffer::load().BufferYesNoDialog;
    dialog.textParam = member ? member->name : "";
    dialog.yesCallback = action(&Self::onKickConfirmed);
    openPopup(PopupKickFromCorporate::id);
}

void PopupCorporationProfile::onKickConfirmed() {
    if (const MemberEntry* member = hintMember()) corporations::kickMember(member->id, [](ReplyStatus) {});
    // The redraw is put off to onShiftTopCallback by this flag, unlike after a promotion, where it
    // follows at once.
    isNeedUpdateMemberList = true;
}

// The client has changed its cached list already: the redraw comes within the call.
void PopupCorporationProfile::redrawFromCache() {
    corporations::getCorporationMemberListCached(corporations::getOurCorporationId(), action(&Self::onGetCorporationMemberList));
}

// After a confirmed kick this redraws the list once and drops the flag. Otherwise it just locks
// the own row again.
void PopupCorporationProfile::onShiftTopCallback() {
    if (isNeedUpdateMemberList) redrawFromCache();
    isNeedUpdateMemberList = false;
    disableOwnRow();
}

// --- frames, events, the end ----------------------------------------------------------------------------

bool PopupCorporationProfile::onCustomPropEvent(const std::string& path, int prop, int code, int value) {
    // The close button's event returns here before Popup sees it. A slide of the member list
    // closes the bubble and is still passed on.
    if (prop == UIProp::BUTTON && path == "CloseButton") return true;
    if (prop == UIProp::SCROLLER && code == SliderInputEvent::SLIDE && path == ScrollerPath) hideHint();
    return Popup::onCustomPropEvent(path, prop, code, value);
}

void PopupCorporationProfile::onDestroy() {
    Popup::onDestroy();
    UITools::unloadLogoAtlases();
    // Without this, an opener that writes no id would get the corporation shown last instead of
    // the player's own.
    UIBuffer::load().BufferCorpInfo.profileId = "";
}

} // namespace starbase
