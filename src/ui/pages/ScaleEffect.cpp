/*
 * Turns zoom events into short moves of one layer and plays them out frame by frame. An event
 * starts a move with a return pending; UpdateMove advances it and, after the quiet time, has
 * Restore start the opposite move. EndMove snaps to the root rectangle only when no return is
 * pending.
 */
#include "ui/pages/ScaleEffect.h"

#include "core/Game.h"
#include "host/UIElement.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {
using UITools::isLive;
} // namespace

void ScaleEffect::onCameraScaleEvent(int event) {
    mCurTimerScaleEvent = 0;
    if (event == mLastScaleEvent) return;
    if (event == 0) StartMoveWithRestore(-1);
    else if (event == 1) StartMoveWithRestore(1);
    mLastScaleEvent = event;
}

void ScaleEffect::StartMove(int direction) {
    isMove = true;
    isNeedRestore = false;
    direct = direction;
    // A move under way is turned round over the distance it has covered, so it lands where it began.
    dispMax = dispCur > 0 ? dispCur : dispLimit;
    dispCur = 0;
}

void ScaleEffect::StartMoveWithRestore(int direction) {
    StartMove(direction);
    isNeedRestore = true;
}

void ScaleEffect::Restore() {
    // StartMove also clears the pending return, so it fires once.
    if (direct != 0) StartMove(-direct);
}

void ScaleEffect::EndMove() {
    isMove = false;
    if (isNeedRestore || !isLive(target_)) return;
    const auto& root = game().state<UITools::State>().RootParam;
    target_->setPosition(root.pos, true);
    target_->setSize(root.size);
}

void ScaleEffect::UpdateMove(double dt) {
    if (isNeedRestore) {
        mCurTimerScaleEvent += dt;
        if (mCurTimerScaleEvent >= mMaxTimerScaleEvent) Restore();
    }
    if (!isMove) return;
    double step = speed * dt;
    // The last step is cut to fit: at 0.05 s per frame a 5 px move takes 3, then 2.
    if (dispCur + step > dispMax) step = dispMax - dispCur;
    dispCur += step;
    if (isLive(target_)) {
        const double d = step * direct;
        target_->setPosition(target_->getPosition() + Vec2{d, d}, true);
        // Twice the shift, so the opposite sides move equally and the centre stays put.
        target_->setSize(target_->getSize() + Vec2{-2 * d, -2 * d});
    }
    if (dispCur >= dispMax) {
        dispCur = 0;
        EndMove();
    }
}

} // namespace starbase
