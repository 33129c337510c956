/*
 * Holds the three tutorials as constant step tables, which TutorialPanel walks by position. Small
 * constexpr helpers build the rows: a Gap describes the screen box of a control, the hole
 * functions turn it into walls that cover the rest, and the hand functions place a pointing hand
 * relative to the same box. Moving a control therefore means changing its Gap, and walls and hand
 * follow. A row's place in its table is its step number, so the order is part of the contract with
 * code that jumps to a step or a milestone.
 */
#include "ui/tutorial/TutorialScenario.h"

#include "ui/tutorial/TutorialPanel.h"

namespace starbase {

namespace TutorialScenario {

namespace {

namespace A = TutorialPanel::AnimType;
using TutorialPanel::HelperPlace::Bottom;
using TutorialPanel::HelperPlace::Top;
using Walls = std::array<std::optional<Placement>, 4>;

// Walls and hands are placed from the overlay's centre (screen 1136 x 640): x to the right, y down.
constexpr Vec2 kCentre{1, 1};

// A gap the walls leave open.
struct Gap {
    // Edges measured from the screen's centre, so the visible range is -568 to 568 across and -320
    // to 320 down; top is smaller than bottom.
    double left, top, right, bottom;
    constexpr double middle() const { return (top + bottom) / 2; }
    constexpr double height() const { return bottom - top; }
};

// The anchor names the point of the wall that is put at the position: 0 is left or top, 1 the
// middle, 2 right or bottom. An anchor of {2, 1} thus puts the middle of the wall's right edge
// there.
constexpr Placement wall(Vec2 anchor, Vec2 position, Vec2 size) { return {anchor, kCentre, position, size}; }
// The wall's bottom edge lies on the gap's top. At 1400 wide it reaches from -700 to 700, past
// both sides of the screen.
constexpr Placement above(const Gap& g) { return wall({1, 2}, {0, g.top}, {1400, 800}); }

constexpr Walls fullWall() { return {wall({1, 1}, {0, 0}, {1200, 800}), std::nullopt, std::nullopt, std::nullopt}; }

// A control in a popup: above, below, left and right of the gap.
constexpr Walls popupHole(const Gap& g) {
    // The side walls are exactly as high as the gap, so they close the band between the upper and
    // lower walls without covering the control. For kContinue the band is 74 high around y = 140,
    // and the side walls end at -118 and 118.
    return {above(g), wall({1, 0}, {0, g.bottom}, {1400, 800}), wall({2, 1}, {g.left, g.middle()}, {1200, g.height()}),
            wall({0, 1}, {g.right, g.middle()}, {1200, g.height()})};
}

// A corner button of the own-base page: the column above it and everything beside it.
constexpr Walls cornerHole(const Gap& g, bool leftCorner) {
    // Two walls are enough because the button lies 10 px from the screen's side and bottom edges.
    // The second starts level with the button's top and runs 400 down, past the screen's end; for
    // the left corner it begins at the button's right edge.
    const Placement beside = leftCorner ? wall({0, 0}, {g.right, g.top}, {1400, 400}) : wall({2, 0}, {g.left, g.top}, {1400, 400});
    return {above(g), beside, std::nullopt, std::nullopt};
}

// A button of the action bar: everything above the row and the row beside the gap.
constexpr Walls barHole(const Gap& g) {
    // No wall is needed below: the bar's gaps end at 317, 3 px above the screen's bottom edge.
    return {above(g), wall({2, 0}, {g.left, g.top}, {1200, 400}), wall({0, 0}, {g.right, g.top}, {1200, 400}), std::nullopt};
}

constexpr Hand hand(std::string_view type, Vec2 position, std::optional<double> rotate = std::nullopt) {
    return {type, rotate, {kCentre, kCentre, position, std::nullopt}};
}
// Names the hand but gives it no position. It serves the steps with isOnScreen = false, whose
// target has no Gap in these tables.
constexpr Hand pointer(std::string_view type) { return {type, std::nullopt, {}}; }

// the controls the holes open, each the control's box on the screen
constexpr Gap kShopButton{-558, 240, -458, 310};
// The shop button's box mirrored to the right corner.
constexpr Gap kGalaxyButton{458, 240, 558, 310};
constexpr Gap kDefenceCategory{148, -219, 452, 37};
constexpr Gap kMilitaryCategory{-152, -219, 152, 37};
// Used by both steps that pick a building, so the gatling tower and the academy each have to be
// the second card of their category.
constexpr Gap kSecondCard{-161, -243, 143, 157};
// the bar's buttons, 115 wide at steps of 120 in a row centred at the bottom: the right one of two, of four
constexpr Gap kFinishNowOfBar{2.5, 200, 117.5, 317};
// Four buttons at steps of 120 have their centres at -180, -60, 60 and 180; the last one, 115
// wide, covers 122.5 to 237.5. With two buttons the centres are -60 and 60, which gives 2.5 to
// 117.5 above. A change in the number of buttons in the bar moves these gaps.
constexpr Gap kHireTroopsOfBar{122.5, 200, 237.5, 317};
constexpr Gap kFirstUnitCard{-475, -190, -315, -25};
constexpr Gap kFinishNowOfHire{165, 220, 415, 305};
constexpr Gap kCloseOfHire{420, -330, 490, -260};
constexpr Gap kContinue{-118, 103, 118, 177}; // the result popup's Continue, alone in its row

constexpr StepRecord kIntro[] = {
    {.isHide = true, .delayTime = 15, .buttons = {}},
    {.helperPlace = Top, .helperMainText = "TUTORIAL_INTRO_MAIN_TEXT", .helperActionText = "TUTORIAL_INTRO_ACTION_TEXT",
     .isClickOnLockButton = true, .buttons = fullWall()},
    {.isStartTutorialAttack = true, .isDestroy = true, .isHide = true},
};

// The first step freezes the camera and the fourth releases it with an explicit false. The fourth
// is also the step that the BattleEnds constant stands for, so a row inserted before it shifts it
// away from that constant.
constexpr StepRecord kBattle[] = {
    {.helperPlace = Top, .helperMainText = "TUTORIAL_DEPLOY_MARINES_MAIN_TEXT",
     .helperActionText = "TUTORIAL_DEPLOY_MARINES_ACTION_TEXT", .isNeedFreezeCamera = true, .anim = hand(A::TOUCH, {0, 150})},
    {.isHide = true, .delayTime = 2},
    {.helperPlace = Top, .helperMainText = "TUTORIAL_VIEW_BATTLE_MAIN_TEXT", .helperActionText = "TUTORIAL_VIEW_BATTLE_ACTION_TEXT",
     .isClickOnLockButton = true, .buttons = fullWall()},
    {.isHide = true, .isNeedFreezeCamera = false}, // BattleEnds
    {.isHide = true},
    {.globalIndex = GlobalIndex::FINISH_ATTACK, .helperPlace = Top, .helperMainText = "TUTORIAL_DEBRIEFING_MAIN_TEXT",
     .helperActionText = "TUTORIAL_DEBRIEFING_ACTION_TEXT", .buttons = popupHole(kContinue),
     .anim = hand(A::RIGHT_LEFT, {kContinue.left - 60, kContinue.middle()}, 165)},
    {.isDestroy = true},
};

// the computed-hole steps
constexpr StepRecord confirmStep(std::string_view mainText, std::string_view actionText) {
    // Has no walls of its own, since the place of the building to confirm is not known to the
    // table.
    return {.helperPlace = Top, .helperMainText = mainText, .helperActionText = actionText, .isNeedFreezeCamera = true,
            .isOnScreen = false, .isNeedConfirmBuild = true, .anim = pointer(A::TOP_LEFT)};
}
// The step after each use carries the same milestone: 10 and 11 share one, 20 and 21 another. As
// setStepByGlobalStep takes the last match, resuming there goes on after the finish step instead
// of repeating it.
constexpr StepRecord finishNowStep(int milestone, std::string_view mainText, std::string_view actionText) {
    return {.globalIndex = milestone, .helperPlace = Top, .helperMainText = mainText, .helperActionText = actionText,
            .isNeedFreezeCamera = true, .buttons = barHole(kFinishNowOfBar),
            .anim = hand(A::BOTTOM_LEFT, {kFinishNowOfBar.left - 20, kFinishNowOfBar.top - 50})};
}
constexpr StepRecord shopStep(int milestone, std::string_view mainText, std::string_view actionText) {
    // The hand is derived from the gap: 60 right of the button and at half its height, so at
    // (-398, 275).
    return {.globalIndex = milestone, .helperPlace = Top, .helperMainText = mainText, .helperActionText = actionText,
            .isNeedFreezeCamera = true, .buttons = cornerHole(kShopButton, true),
            .anim = hand(A::LEFT_RIGHT, {kShopButton.right + 60, kShopButton.middle()}, 190)};
}
// place puts the helper at the top or bottom; the hand's position is given by the caller because
// it depends on the side from which the hand points.
constexpr StepRecord popupStep(int place, std::string_view mainText, std::string_view actionText, const Gap& g,
                               std::string_view handType, Vec2 handAt, std::optional<double> rotate = std::nullopt) {
    return {.helperPlace = place, .helperMainText = mainText, .helperActionText = actionText, .buttons = popupHole(g),
            .anim = hand(handType, handAt, rotate)};
}
// Shows nothing and has no walls, yet it counts as a step: leaving one out would shift the number
// of every later step.
constexpr StepRecord kBetweenScreens{.isHide = true};

// The ranges in the comments are step numbers counted from 1. Rows with a globalIndex are the
// points at which a tutorial can be resumed. Steps 12 and 21 combine isHide with a full wall,
// unlike the plain rows between screens. The last row is the only one that marks the tutorial as
// complete.
constexpr StepRecord kBase[] = {
    // 1 - 2: the base and its buildings
    {.globalIndex = GlobalIndex::START_BASE, .helperPlace = Top, .helperMainText = "TUTORIAL_BASE_MAIN_TEXT",
     .helperActionText = "", .isNeedFreezeCamera = true, .delayTime = 1, .buttons = fullWall()},
    {.helperActionText = "TUTORIAL_BASE_ACTION_TEXT", .isClickOnLockButton = true, .buttons = fullWall(),
     .isNeedShowBuildingsBanners = true},
    // 3 - 9: a gatling tower from the shop
    shopStep(GlobalIndex::BUILD_GATLING, "TUTORIAL_OPEN_SHOP_1_MAIN_TEXT", "TUTORIAL_OPEN_SHOP_1_ACTION_TEXT"),
    kBetweenScreens,
    popupStep(Bottom, "TUTORIAL_CHOOSE_DEF_BUILDINGS_MAIN_TEXT", "TUTORIAL_CHOOSE_DEF_BUILDINGS_ACTION_TEXT", kDefenceCategory,
              A::TOP_RIGHT, {kDefenceCategory.left - 30, kDefenceCategory.bottom + 40}),
    kBetweenScreens,
    popupStep(Bottom, "TUTORIAL_PICK_GATLING_MAIN_TEXT", "TUTORIAL_PICK_GATLING_ACTION_TEXT", kSecondCard, A::TOP_RIGHT,
              {kSecondCard.left - 30, kSecondCard.bottom - 40}),
    kBetweenScreens,
    confirmStep("TUTORIAL_START_BUILD_GATLING_MAIN_TEXT", "TUTORIAL_START_BUILD_GATLING_ACTION_TEXT"),
    // 10 - 12: it finishes and defends the base
    finishNowStep(GlobalIndex::DEFENSE_OWN_BASE, "TUTORIAL_FINISH_BUILD_GATLING_MAIN_TEXT",
                  "TUTORIAL_FINISH_BUILD_GATLING_ACTION_TEXT"),
    {.globalIndex = GlobalIndex::DEFENSE_OWN_BASE, .helperPlace = Bottom, .helperMainText = "TUTORIAL_START_DEFENSE_BASE_MAIN_TEXT",
     .helperActionText = "TUTORIAL_START_DEFENSE_BASE_ACTION_TEXT", .isClickOnLockButton = true, .buttons = fullWall()},
    {.isSpawnUnits = true, .isHide = true, .isNeedUnSelectBuilding = true, .buttons = fullWall()},
    // 13 - 19: an academy from the shop
    shopStep(GlobalIndex::BUILD_ACADEMY, "TUTORIAL_OPEN_SHOP_2_MAIN_TEXT", "TUTORIAL_OPEN_SHOP_2_ACTION_TEXT"),
    kBetweenScreens,
    popupStep(Bottom, "TUTORIAL_CHOOSE_MIL_BUILDINGS_MAIN_TEXT", "TUTORIAL_CHOOSE_MIL_BUILDINGS_ACTION_TEXT", kMilitaryCategory,
              A::TOP_RIGHT, {kMilitaryCategory.left - 30, kMilitaryCategory.bottom + 40}),
    kBetweenScreens,
    popupStep(Bottom, "TUTORIAL_PICK_ACADEMY_MAIN_TEXT", "TUTORIAL_PICK_ACADEMY_ACTION_TEXT", kSecondCard, A::TOP_RIGHT,
              {kSecondCard.left - 30, kSecondCard.bottom - 40}),
    kBetweenScreens,
    confirmStep("TUTORIAL_START_BUILD_ACADEMY_MAIN_TEXT", "TUTORIAL_START_BUILD_ACADEMY_ACTION_TEXT"),
    // 20 - 28: marines from the command centre
    finishNowStep(GlobalIndex::START_HIRE_TROOPS, "TUTORIAL_FINISH_BUILD_ACADEMY_MAIN_TEXT",
                  "TUTORIAL_FINISH_BUILD_ACADEMY_ACTION_TEXT"),
    {.globalIndex = GlobalIndex::START_HIRE_TROOPS, .isHide = true, .isNeedFreezeCamera = true, .delayTime = 1,
     .buttons = fullWall()},
    {.helperPlace = Top, .helperMainText = "TUTORIAL_SELECT_CC_MAIN_TEXT", .helperActionText = "TUTORIAL_SELECT_CC_ACTION_TEXT",
     .isNeedFreezeCamera = true, .isOnScreen = false, .isNeedSelectBuilding = true, .buildingType = "command_center",
     .anim = pointer(A::BOTTOM_LEFT)},
    {.helperPlace = Top, .helperMainText = "TUTORIAL_OPEN_HIRE_TROOPS_MAIN_TEXT",
     .helperActionText = "TUTORIAL_OPEN_HIRE_TROOPS_ACTION_TEXT", .isNeedFreezeCamera = true, .buttons = barHole(kHireTroopsOfBar),
     .anim = hand(A::BOTTOM_RIGHT, {kHireTroopsOfBar.right + 20, kHireTroopsOfBar.top - 50})},
    kBetweenScreens,
    popupStep(Top, "TUTORIAL_HIRE_MARINES_MAIN_TEXT", "TUTORIAL_HIRE_MARINES_ACTION_TEXT", kFirstUnitCard, A::TOP_LEFT,
              {kFirstUnitCard.right + 30, kFirstUnitCard.bottom + 30}),
    popupStep(Top, "TUTORIAL_FINISH_HIRE_MAIN_TEXT", "TUTORIAL_FINISH_HIRE_ACTION_TEXT", kFinishNowOfHire, A::RIGHT_LEFT,
              {kFinishNowOfHire.left - 60, kFinishNowOfHire.middle()}, 165),
    popupStep(Bottom, "TUTORIAL_CLOSE_HIRE_TROOPS_MAIN_TEXT", "TUTORIAL_CLOSE_HIRE_TROOPS_ACTION_TEXT", kCloseOfHire,
              A::TOP_RIGHT, {kCloseOfHire.left - 30, kCloseOfHire.bottom + 30}),
    kBetweenScreens,
    // 29 - 32: the first mission from the galaxy map
    {.globalIndex = GlobalIndex::OPEN_ATTACK, .helperPlace = Top, .helperMainText = "TUTORIAL_OPEN_ATTACK_MAIN_TEXT",
     .helperActionText = "TUTORIAL_OPEN_ATTACK_ACTION_TEXT", .isNeedFreezeCamera = true, .buttons = cornerHole(kGalaxyButton, false),
     .anim = hand(A::RIGHT_LEFT, {kGalaxyButton.left - 60, kGalaxyButton.middle()}, 165)},
    kBetweenScreens,
    {.helperPlace = Top, .helperMainText = "TUTORIAL_START_BATTLE_MAIN_TEXT", .helperActionText = "TUTORIAL_START_BATTLE_ACTION_TEXT",
     .isOnScreen = false, .isNeedStartBattle = true, .anim = pointer(A::TOP_LEFT)},
    {.isComplete = true, .isDestroy = true},
};

// Adding or removing a row stops the build until the count here is changed too; the step ranges
// above and BattleEnds depend on the same positions.
static_assert(std::size(kIntro) == 3 && std::size(kBattle) == 7 && std::size(kBase) == 32);

} // namespace

// The spans refer to constant arrays that live as long as the program, so callers may keep them.
// Step 1 is element 0.
std::span<const StepRecord> Intro() { return kIntro; }
std::span<const StepRecord> Battle() { return kBattle; }
std::span<const StepRecord> Base() { return kBase; }

} // namespace TutorialScenario

} // namespace starbase
