#pragma once
// The loading overlay of the full-screen pages; one exists at a time.

#include <functional>

#include "host/Host.h"

namespace Loading {

struct State {
    host::UIElementPtr mRootElement;       // none while no overlay is made
    std::function<void()> mFinishCallback; // the page's after-loading step
};

State& state();
// The bar and its label to the percent; changes nothing while no overlay exists.
void setProgress(double percent);
// Asks the host to fade the page in; the page removes the overlay when the fade is done.
void hideAndDestroy();

} // namespace Loading
