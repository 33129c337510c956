#include "game/exports.h"

#include "core/Game.h"
#include "host/GameState.h"
#include "host/Pages.h"
#include "host/Tutorial.h"
#include "ui/pages/Intro.h"
#include "uikit/Loading.h"
#include "uikit/ScreenLayer.h"

namespace starbase {

namespace tutorial_checker {

bool isAttackTutorial() {
    auto& h = game().host;
    // a skipped tutorial leaves the counter where it was: the completed flag ends it all the same
    if (h.doruVizu->getMode() != DoruVizu::modeOwn || h.tutorial->getCurrentStep() != 0 || h.tutorial->isCompleted())
        return false;
    // The abandoned page's after-loading step must never run.
    Loading::state().mFinishCallback = nullptr;
    h.pages->gotoPageFromScriptWithParam(Intro::id, ScreenLayer::Page, 0, "", 0, 0, "");
    return true;
}

} // namespace tutorial_checker

} // namespace starbase
