#pragma once
// The bounce of a full page's screen layer on camera zoom: zooming in grows the layer by up to 5 px on
// every side, zooming out shrinks it, at 60 px per second; 0.1 s after the last zoom event it moves back
// over the distance moved and snaps to the recorded root rectangle. The page base holds one for each
// page whose shape has the bounce.

#include "host/Host.h"

namespace starbase {

class ScaleEffect {
public:
    // The layer that bounces: the page's "Screen".
    void setTarget(host::UIElementPtr screen) { target_ = std::move(screen); }

    // Zoom event 0 grows the layer, 1 shrinks it; a repeat of the last event only delays the return.
    void onCameraScaleEvent(int event);
    void StartMove(int direction);
    void StartMoveWithRestore(int direction);
    void Restore();
    void EndMove();
    void UpdateMove(double dt);

    int direct = 0;
    double dispCur = 0;
    double dispLimit = 5;
    double dispMax = 0;
    bool isMove = false;
    bool isNeedRestore = false;
    double speed = 60;

    // the page's clock of the zoom events
    int mLastScaleEvent = -1;
    double mCurTimerScaleEvent = 0;
    double mMaxTimerScaleEvent = 0.1;

private:
    host::UIElementPtr target_;
};

} // namespace starbase
