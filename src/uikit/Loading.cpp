#include "uikit/Loading.h"

#include "core/Game.h"
#include "host/Pages.h"

namespace Loading {

State& state() { return game().state<State>(); }

void setProgress(double) {
    // The overlay's elements are built by the pages; until one exists there is nothing to move.
}

void hideAndDestroy() { game().host.pages->pageFadeIn(0); }

} // namespace Loading
