/*
 * Runs the popup that closes an attack: it counts up damage, stars, loot and trophies, lists the
 * spent and saved troops, and leads on to the home page or the replay. The results are copied into
 * mParam before the elements are built, because the layout depends on them. Once shown, each frame
 * advances the reveal through animUpdate, from the start delay to stars and damage, then the
 * stats, then none, while the troops list scrolls independently. Each counter is a Pair whose cur
 * moves toward real. The host's report that the battle has finished may come before or after the
 * popup is valid; it rebuilds the troops list and enables the replay button.
 */
#include "ui/pages/HomePage.h"
#include "ui/battle/PopupDebriefing.h"

#include <algorithm>

#include "core/Game.h"
#include "core/GameLogicHooks.h"
#include "core/battle_stars.h"
#include "core/util.h"
#include "host/Advisors.h"
#include "host/Battle.h"
#include "host/GameStateTypes.h"
#include "host/Localization.h"
#include "host/MatchLogs.h"
#include "host/Pages.h"
#include "host/Sound.h"
#include "host/UIElement.h"
#include "ui/battle/BattleHUD.h"
#include "ui/battle/ReplayHUD.h"
#include "ui/tutorial/TutorialPanel.h"
#include "uikit/ScreenLayer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

host::Battle& battle() { return *game().host.battle; }

constexpr double kHeight = 580;
constexpr double kBannerGap = 78;
constexpr Vec2 kBannerBar{214, 32};
constexpr Vec2 kButtonSize{236, 74};
constexpr double kButtonsAbove = 150; // the buttons' row above the troops list
constexpr int kStarCount = 3;
constexpr const char* kStarNames[kStarCount] = {"StarsContainer.Star1Image", "StarsContainer.Star2Image",
                                                "StarsContainer.Star3Image"};
constexpr double kLitAlpha = 0.8;
constexpr double kUnlitAlpha = 0.1;

// The left column's resources with their bars, in the order the counters move.
struct Stock {
    const char* banner;
    const char* icon;
    int red, green, blue;
    // A pointer to member, so one constant table can name a counter without being bound to a
    // particular popup.
    PopupDebriefing::Pair PopupDebriefing::Param::*value;
    int resource;
};
constexpr Stock kStock[] = {
    {"TitanBg", "hud_icon_titan.png", 255, 63, 63, &PopupDebriefing::Param::titan, resources::rtTitan},
    {"EnergyBg", "hud_icon_energy.png", 59, 174, 255, &PopupDebriefing::Param::energy, resources::rtEnergy},
    {"AntimatterBg", "hud_icon_antimatter.png", 187, 99, 255, &PopupDebriefing::Param::antimatter,
     resources::rtAntimatter},
};

// Every counter in the order a tick moves them.
struct Counted {
    const char* banner;
    PopupDebriefing::Pair PopupDebriefing::Param::*value;
};
// The names must be those buildBanners gives, since setValue finds each banner by name.
constexpr Counted kCounted[] = {
    {"TitanBg", &PopupDebriefing::Param::titan},         {"EnergyBg", &PopupDebriefing::Param::energy},
    {"AntimatterBg", &PopupDebriefing::Param::antimatter}, {"CrystalBg", &PopupDebriefing::Param::crystals},
    {"TrophiesBg", &PopupDebriefing::Param::trophies},   {"WarpointsBg", &PopupDebriefing::Param::warpoints},
};

// The strings are fetched on first use and kept in the game's state, so counters that rewrite
// their text many times do not look them up again.
const PopupDebriefing::Texts& texts() {
    auto& t = game().state<PopupDebriefing::Texts>();
    if (!t.taken) {
        t.totalDamageString = UITools::getString("DEBRIEFING_TOTAL_DAMAGE");
        t.MedalsString = UITools::getString("MEDALS");
        t.WarPointsString = UITools::getString("WAR_POINTS");
        t.taken = true;
    }
    return t;
}

host::UIElementPtr textOf(const std::string& name, const std::string& value, const char* label, Vec2 align,
                          Vec2 position) {
    UITools::TextStyle style{.label = label};
    return UITools::createText(name, value, style, 3, align, align, position);
}

// setValue later rewrites the child named ValueText, so every banner made here can serve as a
// counter.
host::UIElementPtr banner(const char* name, const char* icon, Vec2 align, Vec2 position, const std::string& value) {
    auto b = UITools::createImage(name, "battle_popup_text_banner.png", 2, align, align, position);
    b->addChild(UITools::createImage("IconImage", icon, 1, {0, 1}, {0, 1}, {10, 0}));
    b->addChild(textOf("ValueText", value, "middle", {1, 1}, {20, 0}));
    return b;
}

} // namespace

// --- opening ------------------------------------------------------------------------------------------

void PopupDebriefing::build(Vec2 rootSize) {
    // The flags are copied because buildTree and onContinueCallback need them later; without an
    // attack page they keep their present values.
    if (auto page = BattleHUD::find()) {
        mIsMission = page->mIsMission;
        mIsDeveloperMode = page->mIsDeveloperMode;
    }
    // Must come before buildTree, which chooses the title picture and the visible banners from
    // mParam.
    fillParam();
    buildTree(rootSize);
    const bool finished = battle().getStatus() == AttackInfo::sFinished;
    // A battle still running gets a provisional troops list now, replaced when the report arrives.
    // A finished one gets its list from onBattleFinished below, so it is not built twice.
    if (!finished) createTroopsCon();
    if (TutorialPanel::exists()) {
        TutorialPanel::setStep(TutorialPanel::BattleEnds);
        TutorialPanel::nextStep();
    }
    // the report may come while the popup grows in, before it is valid
    if (finished) onBattleFinished();
    else GameLogic::GameLogicCallbacks().onBattleFinished = openAction(&PopupDebriefing::onBattleFinishedCallback);
}

// Only the real halves are filled, as targets; the cur halves are moved by the reveal or set by
// animForceStop.
void PopupDebriefing::fillParam() {
    auto& b = battle();
    // The cap makes 100 the highest value the damage counter can reach, which is also its last
    // star moment.
    mParam.damageProgress.real = std::min(100.0, b.getDestroyedPercent());
    // Must be set before the crystals and trophies below, which are worked out from it.
    mParam.starsCount = GameLogic::getStarsEarned();
    mParam.titan.real = b.getLoot(resources::rtTitan);
    mParam.energy.real = b.getLoot(resources::rtEnergy);
    mParam.antimatter.real = b.getLoot(resources::rtAntimatter);
    mParam.crystals.real =
        mParam.starsCount > 0 ? game().host.advisors->getTacticalAdvisor()->getCrystalsEarnedOnVictory() : 0;
    mParam.trophies.real = b.getAttackerTrophiesForStar(mParam.starsCount);
    mParam.warpoints.real = 0; // the war-point award is fixed at none
}

void PopupDebriefing::buildTree(Vec2 rootSize) {
    const Vec2 size{rootSize.x + 80, kHeight};
    mRootElement = UITools::createPopupRoot(RootName, 0, size);
    mRootElement->addChild(UITools::createScaledBg("fonBg", "battle_popup_bg_%s.png", 0, size, {1, 1}, {1, 1}, {0, 0}));
    // A button without a picture, as large as the popup, so a tap on the background skips the
    // reveal.
    mRootElement->addChild(UITools::createEmptyButton("SkipButton", 1, size, {1, 1}, {1, 1}, {0, 0}));
    ButtonCallback["SkipButton"] = action(&PopupDebriefing::animForceStop);
    buildStars(mRootElement);
    // In a mission or the tutorial the trophies are hidden and Continue stands by itself, without
    // a replay button.
    const bool alone = mIsMission || TutorialPanel::exists();
    buildBanners(mRootElement, alone);
    buildButtons(mRootElement, alone);
}

void PopupDebriefing::buildStars(const host::UIElementPtr& root) {
    auto stars = UITools::createEmptyElement("StarsContainer", 2, {600, 230}, {1, 0}, {1, 0}, {0, 10});
    const std::string picture = mParam.starsCount > 0 ? "battle_popup_victory_text_lng.png" : "battle_popup_defeat_text_lng.png";
    auto title = UITools::createImage("TextImage", game().host.localization->localization_resolveName(picture), 4, {1, 0},
                                      {1, 0}, {0, 0});
    // Stays hidden until the start delay runs out or the reveal is skipped.
    title->setVisible(false);
    stars->addChild(title);
    stars->addChild(UITools::createImage("StarsBannerLeft", "battle_popup_stars_banner_left.png", 1, {2, 1}, {1, 1}, {0, 20}));
    stars->addChild(UITools::createImage("StarsBannerRight", "battle_popup_stars_banner_right.png", 1, {0, 1}, {1, 1}, {0, 20}));
    for (int k = 0; k < kStarCount; ++k) {
        // The centre star sits highest: k = 0, 1, 2 give the offsets (-110, 20), (0, 0) and (110,
        // 20). The names must match kStarNames.
        auto star = UITools::createImage("Star" + std::to_string(k + 1) + "Image", "battle_popup_star.png", 2, {1, 1},
                                         {1, 1}, {(k - 1) * 110.0, k == 1 ? 0.0 : 20.0});
        star->image().setBlendAdditive(true);
        // Starts nearly transparent; lightStar raises it to kLitAlpha when the star is earned.
        star->setAlpha(kUnlitAlpha, false);
        auto glow = UITools::createImage("GlowImage", "battle_popup_star_glow.png", 1, {1, 1}, {1, 1}, {0, 0});
        glow->image().setBlendAdditive(true);
        glow->setVisible(false);
        star->addChild(glow);
        stars->addChild(star);
    }
    stars->addChild(textOf("DamageText", texts().totalDamageString + "0%", "middle", {1, 2}, {0, 0}));
    root->addChild(stars);
}

void PopupDebriefing::buildBanners(const host::UIElementPtr& root, bool alone) {
    auto& b = battle();
    double y = 250;
    for (const auto& s : kStock) {
        auto stock = banner(s.banner, s.icon, {0, 0}, {60, y}, "0");
        auto bar = UITools::createBar("Bar", "battle_popup_res_bar.png", "", "", BarDirection::LEFT, 0, 1, kBannerBar,
                                      {0, 2}, {0, 2}, {60, -6});
        bar->bar().setColor(UITools::getColorRGB(s.red, s.green, s.blue));
        stock->addChild(bar);
        // The tag carries the bar's full scale to setValue. With 300 available and 100 looted it
        // is 400, and a counter at 100 is measured against that. The cast drops any fraction.
        stock->setTag(static_cast<int>(b.getAvailableResource(s.resource) + b.getLootedResource(s.resource)));
        root->addChild(stock);
        y += kBannerGap;
    }
    // The banner is hidden but still exists, and its counter still runs with the others, so the
    // reveal waits for it too.
    if (auto antimatter = root->getChild("AntimatterBg")) antimatter->setVisible(false);

    const Texts& t = texts();
    auto trophies = banner("TrophiesBg", "hud_icon_trophies.png", {2, 0}, {-60, 250}, "0 " + t.MedalsString);
    trophies->setVisible(!alone);
    root->addChild(trophies);
    auto crystals = banner("CrystalBg", "hud_icon_crystals.png", {2, 0}, {-60, 250 + kBannerGap}, "0");
    crystals->setVisible(mParam.trophies.real > 0);
    root->addChild(crystals);
    auto warpoints = banner("WarpointsBg", "hud_icon_warpoints.png", {2, 0}, {-60, 250 + 2 * kBannerGap}, "+0 " + t.WarPointsString);
    warpoints->setVisible(mParam.warpoints.real > 0);
    root->addChild(warpoints);
}

void PopupDebriefing::buildButtons(const host::UIElementPtr& root, bool alone) {
    // Two buttons stand 236 / 2 + 10 = 128 to either side of the centre, which leaves a gap of 20
    // between them; a lone button is centred.
    const double offset = alone ? 0 : kButtonSize.x / 2 + 10;
    root->addChild(createCaptionButton("ContinueButton", "battle_popup_button.png", "DEBRIEFING_BUTTON_CONTINUE", {1, 1},
                                       {1, 2}, {-offset, -kButtonsAbove}, "ButtonText", kButtonSize));
    ButtonCallback["ContinueButton"] = action(&PopupDebriefing::onContinueCallback);
    // mReplayButton stays unset here, which is why the other methods test it before use.
    if (alone) return;
    mReplayButton = createCaptionButton("WatchReplayButton", "battle_popup_button.png", "DEBRIEFING_TROOPS_WATCH_REPLAY",
                                        {1, 1}, {1, 2}, {offset, -kButtonsAbove}, "ButtonText", kButtonSize);
    root->addChild(mReplayButton);
    ButtonCallback["WatchReplayButton"] = action(&PopupDebriefing::onWatchReplay);
}

// --- the troops list ---------------------------------------------------------------------------------------

void PopupDebriefing::createTroopsCon() {
    // a list built again starts afresh toward the saved troops, unless a finger has taken it over
    auto& a = mScrollerAnimInfo;
    a.isAuto = !a.isTouched;
    a.isAnim = false;
    a.direct = 1;
    a.auto_timeCounter = 0;
    const Vec2 size{mRootElement->getSize().x, TroopsList::Height};
    auto scroller = TroopsList::createScroller(size.x);
    mRootElement->addChild(scroller);
    // records_ serves both pages in turn: first the spent troops, then, after the clear, the saved
    // ones.
    TroopsList::spentTroops(records_);
    UITools::addScrollElem(mRootElement, "Scroller",
                           TroopsList::createPage("ExpendedContainer", size, records_, "DEBRIEFING_TROOPS_EXTENDED"));
    records_.clear();
    // Without a valid log the list stays empty and is treated as if no troops were saved. Groups
    // with no one left are passed over.
    if (auto log = battle().getBattleMatchLog(); log && log->isValid())
        for (int i = 0, n = log->getNumSavedUnitGroups(); i < n; ++i)
            if (const int count = log->getSavedUnitCount(i); count > 0)
                records_.push_back({log->getSavedUnitType(i), log->getSavedUnitLevel(i), count});
    if (!records_.empty()) {
        UITools::addScrollElem(mRootElement, "Scroller",
                               TroopsList::createPage("ReviveContainer", size, records_, "DEBRIEFING_TROOPS_REVIVE"));
    } else {
        // With only the spent troops there is no second page to slide to, so the automatic slide
        // is off and the scroller takes no input.
        a.isAuto = false;
        UITools::setDisabled(scroller, true, false);
    }
    TroopsList::arrange(mRootElement);
    // The far end is measured by scrolling to 100 and reading back where the scroller stands; then
    // it returns to the start. This has to follow arrange and the adding of the pages, or
    // maxPercent would belong to an unfinished list.
    UITools::setScrollPercent(mRootElement, "Scroller", 100);
    a.maxPercent = UITools::getScrollPercent(mRootElement, "Scroller");
    UITools::setScrollPercent(mRootElement, "Scroller", 0);
    // Set last: until then ScrollerAnimUpdate and ManualScroll do nothing.
    mScrollerElement = scroller;
}

// Waits auto_delayTime and then starts a slide. isAuto stays set, so after each slide the wait
// begins again and the list goes back and forth until it is touched.
void PopupDebriefing::ScrollerAutoAnimUpdate(double dt) {
    auto& a = mScrollerAnimInfo;
    if (!a.isAuto || a.isAnim) return;
    a.auto_timeCounter += dt;
    if (a.auto_timeCounter < a.auto_delayTime) return;
    a.isAnim = true;
    a.auto_timeCounter = 0;
    // Input is off during the slide so that a finger does not pull against it; ScrollerAnimUpdate
    // turns it back on at the end.
    UITools::setDisabled(mScrollerElement, true, false);
}

void PopupDebriefing::ScrollerAnimUpdate(double dt) {
    if (!mScrollerElement) return;
    ScrollerAutoAnimUpdate(dt);
    auto& a = mScrollerAnimInfo;
    if (!a.isAnim) return;
    // Speed is in percent per second: at 98 with speed 50 and dt 0.1 the next position is 103,
    // which a maxPercent of 100 cuts back to 100.
    double position = UITools::getScrollPercent(mRootElement, "Scroller") + a.speed * dt * a.direct;
    if (position <= 0 || position >= a.maxPercent) {
        a.isAnim = false;
        // Turned round at either end, so the next slide, automatic or by hand, goes the other way.
        a.direct = -a.direct;
        UITools::setDisabled(mScrollerElement, false, false);
        // the slide stops at the end it reached, not past it
        position = std::clamp(position, 0.0, a.maxPercent);
    }
    UITools::setScrollPercent(mRootElement, "Scroller", position);
}

// Ends the automatic slide for good: isTouched makes createTroopsCon leave isAuto off even when
// the list is rebuilt.
void PopupDebriefing::ManualTouch() {
    mScrollerAnimInfo.isAuto = false;
    mScrollerAnimInfo.isTouched = true;
}

// Completes a drag once it has gone far enough in the direction due next. With maxPercent 100 and
// shiftPercent 10, a drag past 10 slides on to the far end, and afterwards one back below 90
// returns to the start. Nothing happens while the list is still automatic or already sliding.
void PopupDebriefing::ManualScroll() {
    auto& a = mScrollerAnimInfo;
    if (a.isAuto || a.isAnim || !mScrollerElement) return;
    const double at = UITools::getScrollPercent(mRootElement, "Scroller");
    if ((a.direct == 1 && at > a.shiftPercent) || (a.direct == -1 && at < a.maxPercent - a.shiftPercent)) {
        a.isAnim = true;
        UITools::setDisabled(mScrollerElement, true, false);
    }
}

// --- shown, frames and input ----------------------------------------------------------------------------

void PopupDebriefing::onShown() {
    if (TutorialPanel::exists()) {
        TutorialPanel::setParent(mRootElement);
        TutorialPanel::nextStep();
    }
    animUpdate = RevealStep::startDelay;
    if (!mIsBattleFinished) {
        // The replay is opened by the finished match's id, so the button waits for the report.
        if (mReplayButton) UITools::setDisabled(mReplayButton, true, true);
        // The report came before the popup was valid; it is handled now, after the line above, so
        // the button ends up enabled.
        if (mIsNeedBattleFinished) onBattleFinished();
    }
    game().host.music->playTemp("silence", true);
    game().host.sound->GameSound_play(GameLogic::getStarsEarned() > 0 ? "battle_win" : "battle_defeat");
}

void PopupDebriefing::onUpdate(double dt) {
    if (!mIsValid) return;
    switch (animUpdate) {
    case RevealStep::startDelay: updateStartDelay(dt); break;
    case RevealStep::starsAndDamage: updateStarsAndDamage(dt); break;
    case RevealStep::stats: updateStats(dt); break;
    case RevealStep::none: break;
    }
    // Runs whatever the reveal's step, so the list goes on sliding after the counters have
    // stopped.
    ScrollerAnimUpdate(dt);
    if (TutorialPanel::exists()) TutorialPanel::update(dt);
}

bool PopupDebriefing::onCustomPropEvent(const std::string& path, int prop, int code, int value) {
    // Scroller events end here and count as handled, even when they are ignored; other events go
    // on to Screen.
    if (prop != UIProp::SCROLLER) return Screen::onCustomPropEvent(path, prop, code, value);
    if (!mIsValid || path != "Scroller") return true;
    if (code == SliderInputEvent::SLIDE) ManualScroll();
    else if (code == SliderInputEvent::TOUCH) ManualTouch();
    return true;
}

// --- the reveal -------------------------------------------------------------------------------------------

host::UIElementPtr PopupDebriefing::element(const std::string& path) const {
    // Gives null without a root or for an unknown path, so callers test the result.
    return mRootElement ? mRootElement->getChildByPath(path) : nullptr;
}

void PopupDebriefing::showDamage(double shown) {
    if (auto text = element("StarsContainer.DamageText")) text->text().change(texts().totalDamageString + numberToString(shown) + "%");
}

// Stars count from 1 here, while kStarNames counts from 0. The glow is set back to full alpha
// because updateStarsAndDamage fades it from there; skipping the reveal passes false and leaves no
// glow.
void PopupDebriefing::lightStar(int star, bool glow) {
    auto e = element(kStarNames[star - 1]);
    if (!e) return;
    e->setAlpha(kLitAlpha, false);
    if (auto g = e->getChild("GlowImage")) {
        g->setVisible(glow);
        if (glow) g->setAlpha(1, false);
    }
}

void PopupDebriefing::updateStartDelay(double dt) {
    StartDelay.timeFlag -= dt;
    if (StartDelay.timeFlag > 0) return;
    if (auto title = element("StarsContainer.TextImage")) title->setVisible(true);
    animUpdate = RevealStep::starsAndDamage;
    // The next step starts in the same frame, so the title does not stand alone for a frame.
    updateStarsAndDamage(dt);
}

// Two waits run side by side: isWaitDamage while the percent climbs and isWaitStar while a glow
// fades. Whichever ends last starts the stats, so each end checks the other flag.
void PopupDebriefing::updateStarsAndDamage(double dt) {
    auto& s = StarsAndDamage;
    if (s.isWaitDamage) {
        s.damageTimeCur -= dt;
        if (s.damageTimeCur <= 0) {
            s.damageTimeCur = s.damageTimeFlag; // the overshoot is dropped: one percent a frame at most
            auto& d = mParam.damageProgress;
            // The min makes the last step land exactly on real, which the equality test below
            // needs: 42.5 is reached as 41, 42, 42.5. With no damage the first step already
            // finishes at 0.
            d.cur = std::min(d.cur + 1, d.real);
            showDamage(d.cur);
            // A star lights at 1 percent if the headquarters fell, at 50 and at 100. With 60
            // percent and the headquarters destroyed, the stars come at 1 and 50.
            const bool moment = (d.cur == 1 && GameLogic::isHeadquartersDestroyed()) || d.cur == 50 || d.cur == 100;
            if (moment && s.curStar < kStarCount) {
                lightStar(++s.curStar, true);
                s.glowTimeCur = 0;
                s.isWaitStar = true;
            }
            if (d.cur == d.real) {
                // 100 % is three stars whatever the headquarters: the moments alone would light two
                while (s.curStar < mParam.starsCount) {
                    // Also catches a total below 1 percent with the headquarters destroyed: cur
                    // goes straight to real and never equals 1.
                    lightStar(++s.curStar, true);
                    s.glowTimeCur = 0;
                    s.isWaitStar = true;
                }
                s.isWaitDamage = false;
                // If a star is still glowing, the end of its fade starts the stats instead.
                if (!s.isWaitStar) startStats();
            }
        }
    }
    if (!s.isWaitStar) return;
    // Only the newest star's glow fades, from 1 down to 0: with glowTimeFlag 0.5, 0.1 seconds give
    // alpha 0.8. A star lit meanwhile sets the time back to 0, and the earlier glow holds its
    // alpha until all are hidden together.
    s.glowTimeCur += dt;
    const double alpha = 1 - s.glowTimeCur / s.glowTimeFlag;
    auto glow = s.curStar > 0 ? element(std::string(kStarNames[s.curStar - 1]) + ".GlowImage") : nullptr;
    if (alpha >= 0) {
        if (glow) glow->setAlpha(alpha, false);
        return;
    }
    // every glow lit so far ends with the last
    for (int k = 0; k < s.curStar; ++k)
        if (auto g = element(std::string(kStarNames[k]) + ".GlowImage")) g->setVisible(false);
    s.isWaitStar = false;
    if (!s.isWaitDamage) startStats();
}

void PopupDebriefing::startStats() {
    animUpdate = RevealStep::stats;
    // The first counter step waits a full interval.
    Stats.timeCur = Stats.timeFlag;
}

// All counters step on the same tick, each toward its own target. The end is noticed on the first
// tick in which none moved, one tick after the last change. It depends on animCounter landing
// exactly on real, since the test is for equality.
void PopupDebriefing::updateStats(double dt) {
    Stats.timeCur -= dt;
    if (Stats.timeCur > 0) return;
    Stats.timeCur = Stats.timeFlag; // the rest of the tick is dropped
    Stats.isStop = true;
    for (const auto& c : kCounted) {
        Pair& p = mParam.*c.value;
        if (p.cur == p.real) continue;
        p.cur = UITools::animCounter(p.cur, p.real);
        setValue(c.banner, p.cur);
        Stats.isStop = false;
    }
    if (Stats.isStop) animUpdate = RevealStep::none;
}

// The form of the text depends on the banner: one with a bar also moves the bar, trophies and war
// points carry a sign and a word, and the rest show the bare number.
void PopupDebriefing::setValue(const char* name, double value) {
    auto b = element(name);
    if (!b) return;
    const Texts& t = texts();
    std::string shown;
    if (auto bar = b->getChild("Bar")) {
        bar->bar().setProgress(UITools::wholePercent(value, b->getTag()));
        shown = UITools::getNumber(value);
    } else if (std::string(name) == "TrophiesBg") {
        // Only a gain gets a plus sign; a loss brings its own minus and zero stands bare.
        shown = (value > 0 ? "+" : "") + numberToString(value) + " " + t.MedalsString;
    } else if (std::string(name) == "WarpointsBg") {
        shown = "+" + UITools::getNumber(value) + " " + t.WarPointsString;
    } else {
        shown = UITools::getNumber(value);
    }
    if (auto text = b->getChild("ValueText")) text->text().change(shown);
}

// Puts everything in the state the reveal would have ended in. The step timers and flags need no
// reset, because with animUpdate at none onUpdate no longer calls the methods that read them.
void PopupDebriefing::animForceStop() {
    // The skip button stays active after the reveal, so later taps end here.
    if (animUpdate == RevealStep::none) return;
    if (auto title = element("StarsContainer.TextImage")) title->setVisible(true);
    mParam.damageProgress.cur = mParam.damageProgress.real;
    showDamage(mParam.damageProgress.real);
    for (int k = 1; k <= mParam.starsCount; ++k) lightStar(k, false);
    // Hides the glow of every star, including any still fading when the tap came.
    for (int k = 0; k < kStarCount; ++k)
        if (auto g = element(std::string(kStarNames[k]) + ".GlowImage")) g->setVisible(false);
    for (const auto& c : kCounted) {
        Pair& p = mParam.*c.value;
        p.cur = p.real;
        setValue(c.banner, p.cur);
    }
    animUpdate = RevealStep::none;
}

// --- the battle's end confirmed --------------------------------------------------------------------------

void PopupDebriefing::onBattleFinishedCallback() {
    // An invalid popup is still growing in; the report is only noted, and onShown acts on it.
    if (mIsValid) onBattleFinished();
    else mIsNeedBattleFinished = true;
}

// Reached from build, from onShown or from the host's report. In the first case there is no
// scroller yet, so the list is simply made for the first time.
void PopupDebriefing::onBattleFinished() {
    mIsBattleFinished = true;
    mIsNeedBattleFinished = false;
    if (mScrollerElement) {
        // The provisional list has to go before the new one is built, since both use the name
        // Scroller and are looked up by it. The handle is dropped even if the element is already
        // invalid.
        if (mScrollerElement->isValid()) game().host.ui->remove(mScrollerElement);
        mScrollerElement.reset();
    }
    createTroopsCon();
    // Coming from build, this precedes onShown, which then leaves the button enabled because
    // mIsBattleFinished is set.
    if (mReplayButton) UITools::setDisabled(mReplayButton, false, true);
}

// --- leaving -------------------------------------------------------------------------------------------------

void PopupDebriefing::onContinueCallback() {
    if (TutorialPanel::exists()) TutorialPanel::nextStep();
    home::openAfterBattle(mIsDeveloperMode);
}

void PopupDebriefing::onWatchReplay() {
    // The match is passed by its id, which the replay page receives as its parameter.
    game().host.pages->gotoPageFromScriptWithParam(ReplayHUD::id, ScreenLayer::Page, InitPageType::tDoruVizuForReplay,
                                                   "", -1, -1, battle().getFinishedMatchId());
}

void PopupDebriefing::onDestroy() {
    Popup::onDestroy();
    mScrollerElement.reset();
    mReplayButton.reset();
    // The callback leads back to this popup, so it is removed with it; a late report must not
    // reach a popup that is gone.
    GameLogic::GameLogicCallbacks().onBattleFinished.reset();
}

} // namespace starbase
