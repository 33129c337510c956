#pragma once
// The cloud transition between bases: clouds close in and a fog fades in over one second, then the
// finish step runs. Nothing starts it; the own-base page advances it every frame, which does nothing
// while it is not running.

#include <functional>
#include <vector>

#include "host/Host.h"
#include "host/Vec2.h"

namespace starbase {

namespace ChangeBaseLoading {

struct Cloud {
    host::UIElementPtr elem;
    Vec2 baseSize;
};

struct State {
    host::UIElementPtr mParentElement;
    std::function<void()> mFinishCallback;
    host::UIElementPtr mRootElement; // the fog "FogImage"
    int mCloudNum = 0;               // clouds ever made; names them
    std::vector<Cloud> mCloudArray;
    bool mIsAnim = false;
    double mCurTime = 0;
    double mMaxTime = 1;
    // cloud size = base size x (mFinishScale + mAddScale x r), alpha = mFinishAlpha + mAddAlpha x r, r the
    // share of the time still to run
    double mAddScale = 3;
    double mFinishScale = 1;
    double mAddAlpha = -1;
    double mFinishAlpha = 1;
};

void create(const host::UIElementPtr& parent, std::function<void()> finish);
void startShow();
void update(double dt);
// Runs the finish step and hides the fog at once.
void startHide();
void show();
void destroy();

} // namespace ChangeBaseLoading

} // namespace starbase
