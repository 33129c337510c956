/*
 * Lists the corporation's members and lets the player act on one of them through a bubble beside
 * the row. The build step lays out two waiting areas, onShown asks for the list, and a completed
 * answer rebuilds the rows and MembersId together. Row n stands for MembersId[n - 1], and that
 * link carries an Info press through showHint to the bubble's buttons, which find their member
 * with hinted(). Promote and demote re-read the cached list at once, while a confirmed kick only
 * sets a flag that onShiftTopCallback acts on later.
 */
#include "ui/corporation/PopupContributions.h"

#include <string>

#include "core/Game.h"
#include "corporation_client/corporations.h"
#include "host/Player.h"
#include "host/UIElement.h"
#include "ui/corporation/PanelCorporationTabs.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

constexpr double kBodyHeight = PopupContributions::Size.y - Popup::HeadHeight;
constexpr Vec2 kLeadersSize{920, 165};
// The 30 is three gaps of 10: above the leaders, between the two areas and below the list,
// matching the offsets 10 and -10 given to area() in build.
constexpr Vec2 kOtherSize{920, kBodyHeight - kLeadersSize.y - 30};
constexpr Vec2 kRowSize{880, 62};
constexpr Vec2 kInfoButtonSize{120, 50};
constexpr double kLeaderLeft = 12;
// Two rows of height 62 fit the 165 high area: the first spans 20 to 82, the second 85 to 147. The
// fill indexes this by n, so there must be a top for each of the Leaders rows.
constexpr double kLeaderTops[] = {20, 85};
constexpr double kRowSpacing = 2;
constexpr Vec2 kHintSize{147, 198};
constexpr Vec2 kHintBodySize{130, 198};
constexpr Vec2 kActionButtonSize{125, 60};
constexpr double kScreenMargin = 2;

using UITools::isLive;

const char* roleKey(int position) {
    switch (position) {
    case corpPosition::top_manager: return "CORPORATION_TOP_MANAGER";
    case corpPosition::president: return "CORPORATION_PRESIDENT";
    default: return "CORPORATION_MANAGER";
    }
}

host::UIElementPtr text(const std::string& name, const std::string& value, const std::string& label, Vec2 corner, Vec2 position) {
    UITools::TextStyle style{.label = label};
    return UITools::createText(name, value, style, 2, corner, corner, position, false);
}

host::UIElementPtr area(const std::string& name, const std::string& titleKey, Vec2 size, Vec2 corner, Vec2 position) {
    auto frame = UITools::createScaledBg(name, "popup_txt_bkg_02_blue_%s.png", 1, size, corner, corner, position);
    frame->addChild(text("TitleText", UITools::getString(titleKey), "small", {1, 0}, {0, 2}));
    return frame;
}

} // namespace

void PopupContributions::build(Vec2) {
    auto body = buildFrame(RootName, Size, UITools::getString("CONTRIBUTIONS_HEADER"),
                           {.bodySize = Vec2{Size.x, kBodyHeight}});

    auto leaders = area("LeadersScaledBg", "CONTRIBUTIONS_LEADERS", kLeadersSize, {1, 0}, {0, 10});
    // The wait is ended in onGetContributionsList by the same LeadersPath, so the element names
    // used here and the paths in the header must agree.
    beginWait(LeadersPath, leaders, kLeadersSize);
    body->addChild(leaders);

    auto other = area("OtherScaledBg", "CONTRIBUTIONS_OTHERS", kOtherSize, {1, 2}, {0, -10});
    other->addChild(UITools::createScroll("Scroller", ScrollType::VERT, 100, 10, kOtherSize - Vec2{30, 40}, {0, 2}, {0, 2}, {6, -6}));
    auto sliderBox = UITools::createEmptyElement("SliderContainer", 11, {5, kOtherSize.y - 44}, {2, 2}, {2, 2}, {-9, -8});
    auto slider = UITools::createSlider("Slider", SliderType::VERT, "popup_slider_knob.png", "popup_slider_bg.png", "", "", 2,
                                        {5, kOtherSize.y - 44}, {1, 1}, {1, 1}, {0, 0});
    slider->setAlpha(0.5, true);
    sliderBox->addChild(slider);
    other->addChild(sliderBox);
    beginWait(ScrollerPath, other, kOtherSize);
    body->addChild(other);
    SlideLink[ScrollerPath] = SliderPath;

    // The bubble does not exist yet. Its buttons are bound once by path, and since createHint
    // gives them the same names each time, nothing has to be bound again per row.
    const std::string hint = HintBodyPath;
    ButtonCallback[hint + ".VisitButton"] = action(&PopupContributions::onVisit);
    ButtonCallback[hint + ".PromoteButton"] = action(&PopupContributions::onPromote);
    ButtonCallback[hint + ".DemoteButton"] = action(&PopupContributions::onDemote);
    ButtonCallback[hint + ".KickButton"] = action(&PopupContributions::onKick);
}

void PopupContributions::onShown() {
    corporations::getContributionsList(corporations::getOurCorporationId(), action(&PopupContributions::onGetContributionsList));
    isNeedUpdateMemberList = false;
}

void PopupContributions::onShiftTopCallback() {
    if (isNeedUpdateMemberList) rereadCached();
    isNeedUpdateMemberList = false;
}

void PopupContributions::rereadCached() {
    corporations::getContributionsListCached(corporations::getOurCorporationId(), action(&PopupContributions::onGetContributionsList));
}

bool PopupContributions::onCustomPropEvent(const std::string& path, int prop, int code, int value) {
    // The bubble hangs on Body and not on its row, so a sliding list would leave it pointing at
    // another member. The event still goes on to the base class.
    if (prop == UIProp::SCROLLER && code == SliderInputEvent::SLIDE) hideHint();
    return Popup::onCustomPropEvent(path, prop, code, value);
}

void PopupContributions::onDestroy() {
    hideHint();
    Popup::onDestroy();
}

void PopupContributions::onGetContributionsList(ReplyStatus status, const MemberListPtr& members) {
    if (status != host::QVProtocolResponse::sCompleted) return;
    // The bubble points at a row about to be removed, so it closes first. ItemCallback is emptied
    // because createItem fills it again for each row. A null members counts as an empty list.
    hideHint();
    MembersId.clear();
    ItemCallback.clear();
    auto leaders = mRootElement->getChildByPath(LeadersPath);
    for (const char* row : {"Item_1", "Item_2"})
        if (auto e = leaders ? leaders->getChild(row) : nullptr) game().host.ui->remove(e);
    const std::size_t count = members ? members->size() : 0;
    MembersId.reserve(count);
    int n = 0;
    // Takes at most Leaders rows, and n runs on into the list below: with five members, rows 1 and
    // 2 go here and 3 to 5 are scrolled. MembersId is filled in the same order, so row 3 is
    // MembersId[2].
    for (; n < Leaders && static_cast<std::size_t>(n) < count; ++n) {
        const auto& m = (*members)[static_cast<std::size_t>(n)];
        auto row = createItem(n + 1, *m, true);
        row->setPosition({kLeaderLeft, kLeaderTops[n]}, true);
        if (leaders) leaders->addChild(row);
        MembersId.push_back({m->playerId, m->name});
    }
    endWait(LeadersPath);

    auto scroller = mRootElement->getChildByPath(ScrollerPath);
    // Read before the old rows go and put back after flushAndArrange has laid out the new ones, so
    // that a refresh does not lose the player's place.
    const Vec2 position = scroller->scroller().getScrollPosition();
    for (const auto& e : mOtherRowElems)
        if (isLive(e)) game().host.ui->remove(e);
    mOtherRowElems.clear();
    mOtherRowElems.reserve(count);
    mOtherRows = Leaders;
    for (; static_cast<std::size_t>(n) < count; ++n) {
        const auto& m = (*members)[static_cast<std::size_t>(n)];
        mOtherRowElems.push_back(createItem(n + 1, *m, false));
        scroller->scroller().add(mOtherRowElems.back());
        MembersId.push_back({m->playerId, m->name});
        mOtherRows = n + 1;
    }
    scroller->scroller().flushAndArrange(kRowSpacing);
    scroller->scroller().setScrollPosition(position);
    endWait(ScrollerPath);
}

host::UIElementPtr PopupContributions::createItem(int n, const CorporationMemberRecord& m, bool leader) {
    // The name matters: showHint and the ItemCallback key both spell it again as Item_n to reach
    // the row's button.
    auto row = UITools::createImage("Item_" + std::to_string(n), "popup_contributions_row.png", 1, {0, 0}, {0, 0}, {0, 0});
    row->setSize(kRowSize);
    row->addChild(text("NumText", std::to_string(n), "middle", {0, 1}, {15, 0}));
    auto level = UITools::createImage("LevelBg", "icon_level.png", 1, {0, 1}, {0, 1}, {60, 0});
    level->addChild(text("LevelText", std::to_string(m.level), "small", {1, 1}, {0, 0}));
    row->addChild(level);
    row->addChild(text("NameText", m.name, "middle", {0, 0}, {130, 6}));
    row->addChild(text("StatusText", UITools::getString(roleKey(m.position)), "small", {0, 2}, {130, -6}));
    auto points = UITools::createScaledBg("WarpointBg", "popup_txt_bkg_03_blue_%s.png", 1, {160, 40}, {2, 1}, {2, 1}, {-150, 0});
    points->addChild(UITools::createImage("IconImage", "icon_warpoint.png", 1, {0, 1}, {0, 1}, {4, 0}));
    points->addChild(text("Text", std::to_string(m.warpoints), "small", {1, 1}, {10, 0}));
    row->addChild(points);
    row->addChild(createCaptionButton("InfoButton", "popup_elem_btn_300_blue.png", "INFO", {2, 1}, {2, 1}, {-10, 0}));
    if (auto info = row->getChild("InfoButton")) info->setSize(kInfoButtonSize);
    // The player's own row gets its background picture once more on top, blended additively, so
    // that it stands out.
    if (m.playerId == game().host.player->getPlayerId()) {
        auto glow = UITools::createImage("MyImage", "popup_contributions_row.png", 3, {0, 0}, {0, 0}, {0, 0});
        glow->setSize(kRowSize);
        glow->image().setBlendAdditive(true);
        row->addChild(glow);
    }
    // Leaders sit directly in their area, other rows inside the scroller's container, so the path
    // differs. It is captured by value with n, as the callback runs after this call has returned.
    const std::string prefix = leader ? LeadersPath : RowsPath;
    const auto show = action(&PopupContributions::showHint);
    ItemCallback[prefix + ".Item_" + std::to_string(n) + ".InfoButton"] = [show, prefix, n] { show(prefix, n); };
    return row;
}

// --- the bubble -------------------------------------------------------------------------------------

void PopupContributions::showHint(const std::string& prefix, int n) {
    // Pressing Info again on the row whose bubble is open closes it.
    if (isLive(mHint) && mHintId == n) {
        hideHint();
        return;
    }
    auto button = mRootElement->getChildByPath(prefix + ".Item_" + std::to_string(n) + ".InfoButton");
    if (!button) return;
    const Vec2 point = button->getGlobalPositionLT() + Vec2{11, button->getSize().y / 2};
    // hideHint resets mHintId but leaves mPlayerIdHint, so the two are kept apart: the first says
    // which bubble is open, the second which member was last chosen.
    mPlayerIdHint = n;
    hideHint();
    mHintId = n;
    createHint(point);
}

void PopupContributions::hideHint() {
    if (isLive(mHint)) game().host.ui->remove(mHint);
    mHint.reset();
    mHintId = -1;
}

// Left of the point, its arrow's tip on it; the body kept inside the screen's top and bottom.
void PopupContributions::createHint(Vec2 point) {
    auto body = mRootElement->getChild("Body");
    if (!body) return;
    mHint = UITools::createEmptyButton("HintContainer", 150, kHintSize, {0, 0}, {0, 0}, {0, 0});
    body->addChild(mHint);
    // Puts the middle of the container's right edge on the point, then turns global into Body
    // coordinates. A point at (700, 300) with Body at (100, 60) gives (700 - 147 - 100, 300 - 99 -
    // 60) = (453, 141).
    mHint->setPosition(point - Vec2{kHintSize.x, kHintSize.y / 2} - body->getGlobalPositionLT(), true);
    auto arrow = UITools::createImage("ArrowImage", "corp_panel_hint_arrow_right.png", 2, {2, 1}, {2, 1}, {0, 0});
    arrow->setAlpha(0.7, true);
    mHint->addChild(arrow);
    auto bubble = UITools::createScaledBg("HintScaledBg", "corp_panel_hint_bg_%s.png", 1, kHintBodySize, {0, 1}, {0, 1}, {0, 0});
    mHint->addChild(bubble);
    struct ActionButton {
        const char* name;
        const char* label;
        bool upper;
        const char* picture;
    };
    const ActionButton buttons[] = {
        {"VisitButton", "CORPORATION_BUTTON_VISIT", true, "corp_panel_btn_blue.png"},
        {"PromoteButton", "CORPORATION_BUTTON_PROMOTE", false, "corp_panel_btn_blue.png"},
        {"DemoteButton", "CORPORATION_BUTTON_DEMOTE", false, "corp_panel_btn_blue.png"},
        {"KickButton", "CORPORATION_BUTTON_KICK", false, "corp_panel_btn_red.png"},
    };
    // Four buttons land at -66, -22, 22 and 66, so the column is centred on the bubble; another
    // button needs a new start value.
    double y = -66;
    for (const auto& b : buttons) {
        auto button = UITools::createButton(b.name, b.picture, 2, kActionButtonSize, {1, 1}, {1, 1}, {0, y});
        UITools::TextStyle style{.constrainSize = kActionButtonSize - Vec2{10, 10}, .label = "small"};
        button->addChild(UITools::createText("Text", UITools::getString(b.label, b.upper), style, 1, {1, 1}, {1, 1}, {0, 0}));
        bubble->addChild(button);
        y += 44;
    }
    bubble->addChild(UITools::createScaledBg("FrameScaledBg", "corp_panel_hint_bg_%s.png", -1, kHintBodySize, {1, 1}, {1, 1}, {0, 0}));
    const double screenHeight = game().state<UITools::State>().RootParam.size.y;
    const double top = bubble->getGlobalPositionLT().y;
    double wanted = top;
    if (top < kScreenMargin) wanted = kScreenMargin;
    // On a screen 640 high, a bubble with its top at 500 would end at 698, past 638, so wanted
    // becomes 440 and it moves up by 60. Only the bubble moves; the arrow belongs to the container
    // and stays at the row.
    if (top + kHintBodySize.y > screenHeight - kScreenMargin) wanted = screenHeight - kScreenMargin - kHintBodySize.y;
    if (wanted != top) bubble->setPosition(bubble->getPosition() + Vec2{0, wanted - top}, true);
}

const PopupContributions::Member* PopupContributions::hinted() const {
    // The number counts from 1 and starts as 0, which means nobody. The upper check matters after
    // a refresh that returned fewer members than before.
    if (mPlayerIdHint < 1 || static_cast<std::size_t>(mPlayerIdHint) > MembersId.size()) return nullptr;
    return &MembersId[static_cast<std::size_t>(mPlayerIdHint - 1)];
}

void PopupContributions::onVisit() {
    if (const Member* m = hinted()) PanelCorporation::visitMember(m->id);
}

void PopupContributions::onPromote() {
    const Member* m = hinted();
    if (!m) return;
    corporations::promoteMember(m->id, [](ReplyStatus) {});
    // The re-read can replace MembersId, which m points into, so m is not used past this line.
    rereadCached();
}

void PopupContributions::onDemote() {
    const Member* m = hinted();
    if (!m) return;
    corporations::demoteMember(m->id, [](ReplyStatus) {});
    rereadCached();
}

// The member is the one chosen now: an answer may rebuild the rows before Yes is pressed.
void PopupContributions::onKick() {
    const Member* m = hinted();
    if (!m) return;
    hideHint();
    const std::string playerId = m->id;
    const auto confirmed = action(&PopupContributions::onKickConfirmed);
    PanelCorporation::confirmKick(m->name, [confirmed, playerId] { confirmed(playerId); });
}

void PopupContributions::onKickConfirmed(const std::string& playerId) {
    corporations::kickMember(playerId, [](ReplyStatus) {});
    // The row stays in place until onShiftTopCallback sees this flag; nothing is taken out of
    // MembersId here.
    isNeedUpdateMemberList = true;
}

} // namespace starbase
