#pragma once
// The download panel: a full-screen picture with a bar of megabytes done out of a total. No screen
// loads it; it stands ready for the host's content downloads.

#include <functional>
#include <optional>

#include "host/Host.h"
#include "host/Vec2.h"

namespace starbase {

namespace Downloading {

struct State {
    host::UIElementPtr mParentElement;
    std::function<void()> mFinishCallback;
    host::UIElementPtr mRootElement;
    host::UIElementPtr mBarElement;
    host::UIElementPtr mProgressBannerElement;
    double mMaxMb = 0;
    double CurBarProgress = 0;
};

void create(const host::UIElementPtr& parent, std::function<void()> finish);
void createAndShow(const host::UIElementPtr& parent, std::function<void()> finish);
void show();
// Runs the finish step, then hides the panel.
void hide();
void destroy();
void hideAndDestroy();
void changeSize(Vec2 size);
void setMax(double megabytes);
// The bar to the share of the maximum (a given maximum is kept) and the text "done/maxMb".
void setProgress(double megabytes, std::optional<double> max = std::nullopt);
// One step of the loading overlay's idle sweep.
void update();

} // namespace Downloading

} // namespace starbase
