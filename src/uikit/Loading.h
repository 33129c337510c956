#pragma once
// The loading overlay of the full-screen pages: a full-screen picture, a tip and a progress bar whose
// banner rides on the end of the bar. A page covers itself with it in onCreate, before it asks for its
// base, and takes it away when the host reports the fade done. One exists at a time.

#include <functional>
#include <optional>
#include <string>

#include "host/Host.h"
#include "host/Vec2.h"

namespace starbase {

namespace Loading {

inline constexpr int TipCount = 23;
// Above every widget of the page it covers.
inline constexpr int Layer = 10000;
inline constexpr double BarWidth = 411;

struct State {
    host::UIElementPtr mParentElement;
    // The page's after-loading step, run by hide. It stays set after it has run; a screen that leaves
    // a page before its loading has finished clears it.
    std::function<void()> mFinishCallback;
    host::UIElementPtr mRootElement; // none while no overlay is recorded
    host::UIElementPtr mBarElement;
    host::UIElementPtr mProgressBannerElement;
    host::UIElementPtr mTipText;
    std::string mTipIDS;
    double CurBarProgress = 0;
    bool isDownloading = false;
    long long maxDownloadSize = 0; // whole tenths of megabytes
};

State& state();

// Builds the overlay hidden under the parent: the background atlas of the number given, else one of
// the three at random, and a tip at random. An overlay still recorded goes first.
void create(const host::UIElementPtr& parent, std::function<void()> finish, std::optional<int> background = std::nullopt);
void show();
void createAndShow(const host::UIElementPtr& parent, std::function<void()> finish,
                   std::optional<int> background = std::nullopt);
// Runs the after-loading step when one is set, then hides the overlay.
void hide();
// Removes the overlay, forgets it and releases its two atlases.
void destroy();
// Asks the host to fade the page in; the page removes the overlay when the fade is done.
void hideAndDestroy();
void changeSize(Vec2 size);

// The calls below change no element while no overlay exists.
// The bar to the percent, the banner after it and the percent as received followed by "%".
void setProgress(double percent);
void setTipText(const std::string& text);
// Download mode: the bar shows megabytes done of the total instead of a percentage.
void startDownloading(double bytes);
void setDownloadProgress(double percent);
void finishDownloading();
// One step of the idle sweep.
void update();

// What the download panel shares with the overlay: the banner's place after the bar's end, and one
// step of the idle sweep on a counter (the percent to show).
void placeProgressBanner(const host::UIElementPtr& bar, const host::UIElementPtr& banner);
double idleSweepStep(double& counter);

} // namespace Loading

} // namespace starbase
