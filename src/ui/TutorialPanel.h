#pragma once
// The tutorial overlay. Its table exists only while an overlay exists, and screens test for it before
// every call. This holds the intro stage's course (a quiet wait, the assistant's first message, then the
// tutorial attack) and the tutorial attack's seven steps (their texts, waits and taps; their walls and
// hands are still to come); the base scenario's steps are counted and written to the log, the content of
// each is still to come.

#include <optional>
#include <string>

#include "host/Host.h"

namespace starbase {

namespace TutorialPanel {

namespace TutorialType {
enum Kind : int { Battle = 1, Base = 2, Intro = 3 };
}

// The tutorial attack's step at which the fight is over: the result popup sets the step to it.
inline constexpr int BattleEnds = 4;
// The milestone the tutorial attack reports, at its hint on the result popup.
inline constexpr int FinishAttack = 1;

inline constexpr int Layer = 1500;
inline constexpr double IntroWaitSeconds = 15;

struct Overlay {
    int type = TutorialType::Base;
    int step = 0;            // the step shown; 0 before the first nextStep
    int globalStep = 0;      // the host's milestone the base scenario resumes at
    double delayLeft = 0;    // the step's countdown, then nextStep; 0 for none
    bool waitsForTap = false; // the screen-wide tap advances
    host::UIElementPtr root;
};

struct State {
    std::optional<Overlay> overlay;
};

bool exists();
// Builds the overlay "TutorialPanel" at step 0 on its layer.
void create(int type);
// Moves the overlay under the element; none detaches it.
void setParent(const host::UIElementPtr& parent);
// Resumes at the host's milestone: the next step shows the last step of the list carrying it, or the
// first step when none does.
void setStepByGlobalStep(int step);
// The next nextStep shows step n + 1.
void setStep(int n);
// Shows the next step of the type's list; past the last, the overlay removes itself.
void nextStep();
void update(double dt);
void buttonCallback(const std::string& path);
// The page hosting the overlay goes: the overlay goes with it, so the next page finds none.
void destroy();

} // namespace TutorialPanel

} // namespace starbase
