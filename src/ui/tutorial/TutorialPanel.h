#pragma once
// The tutorial overlay: one element tree that the hosting screens hang under their roots, and the step
// machine that walks a list of TutorialScenario and reports milestones to the host. Its state exists only
// while a tutorial runs; screens test exists() before every call, and again after a call that may end it.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/timed.h"
#include "host/Host.h"
#include "ui/tutorial/TutorialScenario.h"

namespace starbase {

namespace TutorialPanel {

namespace TutorialType {
enum Kind : int { Battle = 1, Base = 2, Intro = 3 };
}

namespace HelperPlace {
enum Place : int { Top = 1, Bottom = 2 };
}

// Each hand is named by its container. The crossed pairs are the overlay's own naming.
namespace AnimType {
inline constexpr std::string_view LEFT_RIGHT = "RightLeftHandCon";
inline constexpr std::string_view RIGHT_LEFT = "LeftRightHandCon";
inline constexpr std::string_view TOP_LEFT = "TopLeftHandCon";
inline constexpr std::string_view TOP_RIGHT = "TopRightHandCon";
inline constexpr std::string_view BOTTOM_LEFT = "BottomLeftHandCon";
inline constexpr std::string_view BOTTOM_RIGHT = "BottomRightHandCon";
inline constexpr std::string_view TOUCH = "TouchHandCon";
} // namespace AnimType

// The result popup sets the step to it; the scenario owns the figure.
inline constexpr int BattleEnds = TutorialScenario::BattleEnds;
inline constexpr int Layer = 1500;
inline constexpr double AnimSpeed = 70;    // px/s
inline constexpr double ShiftLimit = 20;   // px
inline constexpr double RotateDef = -140;  // degrees
inline constexpr double RotateAngle = 10;  // degrees
inline constexpr double RotateSpeed = 20;  // degrees/s
inline constexpr double RotateShiftY = 14; // px
inline constexpr double AlphaHideSpeed = 1.5;
inline constexpr int HandCount = 7;
inline constexpr const char* AssistKey = "TutorialPanel";

// The hands of one loading, by their place in the overlay's hand table.
struct HandElements {
    host::UIElementPtr container;
    host::UIElementPtr hand;
    host::UIElementPtr touch; // the tapping hand's ring only
};

struct Overlay {
    host::UIElementPtr mRootElement;
    host::UIElementPtr mParentElement;
    host::UIElementPtr mBuildingsElement;
    int mTutorialType = 0;
    int mTutorialStep = 0;
    // the hands in the two slots, by their place in the hand table; -1 for none
    int mAnimCurrent = -1;
    int mAnimCurrent2 = -1;
    bool mIsClickOnLockButton = false;
    bool mIsDelay = false;
    double mDelayTime = 0;
    bool mIsSkipEnabled = false;
    // RightLeft, LeftRight, TopLeft, TopRight, BottomLeft, BottomRight, Touch
    std::array<int, HandCount> directions{1, 1, -1, -1, -1, -1, 1};
    std::array<double, HandCount> shifts{}; // each moving hand's offset in its container
    double touchAngle = RotateDef;
    bool mainTextHidden = false;
    bool actionTextHidden = false;
    std::array<HandElements, HandCount> hands;
    // the defence step's marines and the advance after the last one falls
    std::array<timed::TimedPtr, 2> spawnTimers;
    timed::TimedPtr afterDefenceTimer;
};

struct State {
    std::optional<Overlay> overlay;
};

bool exists();
// A fresh overlay of that type at step 0, built and left detached.
void create(int type);
// Moves the tree under the parent; none leaves it detached.
void setParent(const host::UIElementPtr& parent);
// The next nextStep shows the last step of the list carrying the milestone, or the first step.
void setStepByGlobalStep(int globalStep);
// The next nextStep shows step n + 1.
void setStep(int n);
void nextStep();
void fillContent(const TutorialScenario::StepRecord& record);
void update(double dt);
void buttonCallback(const std::string& path);
void destroy();

// The container name of the hand in slot 1 or 2; empty for none.
std::string_view animCurrent(int slot);

} // namespace TutorialPanel

} // namespace starbase
