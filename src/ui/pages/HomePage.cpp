/*
 * Turns three plain calls into requests to the host's page switch and the screen registry, so that
 * callers need neither the page classes nor their ids.
 */
#include "ui/pages/HomePage.h"

#include "core/Game.h"
#include "host/Pages.h"
#include "ui/editor/Editor.h"
#include "ui/pages/HUD.h"
#include "uikit/Screen.h"
#include "uikit/ScreenLayer.h"

namespace starbase {

namespace home {

void open() { game().host.pages->gotoPageFromScript(HUD::id, ScreenLayer::Page, true); }

void openAfterBattle(bool developer) {
    game().host.pages->gotoPageFromScript(developer ? Editor::id : HUD::id, ScreenLayer::Page, true);
}

bool wasOpened() { return game().state<ScreenRegistry>().loaded(HUD::id); }

} // namespace home

} // namespace starbase
