#pragma once
// The content-download confirmation that the download manager opens: either the packages the current
// action needs or all content the device lacks, each with its size once the host has reported both, or
// Close. Whether a choice reloads the page or goes on with another base's loading is the manager's.

#include <array>

#include "host/Host.h"
#include "uikit/DownloadManager.h"
#include "uikit/Popup.h"
#include "uikit/ScreenIds.h"

namespace starbase {

class PopupNeedDownload : public Popup, public DownloadManager::Confirmation {
public:
    static constexpr const char* id = ScreenIds::PopupNeedDownload;
    static constexpr const char* RootName = "PopupNeedDownload"; // also the key of its assistant panel
    static constexpr Vec2 Size{767, 470};
    static constexpr double AnimSpeed = 1.2; // alpha units per second

    // Each choice's parts, found once: the frames touch them without looking them up.
    struct Choice {
        host::UIElementPtr button, icon, size, wait;
        std::array<host::UIElementPtr, 5> blocks;
    };

    // Both sizes are known: the buttons follow on the next frame.
    void refresh() override { mIsNeedRefresh = true; }
    void onUpdate(double dt) override;
    void onDestroy() override;

    bool mIsNeedRefresh = false;
    struct {
        bool isAnim = true;
        double speed = AnimSpeed;
    } AnimInfo;

protected:
    void build(Vec2 rootSize) override;
    void onShown() override { onShow(); }
    bool opensWithoutShift() override;
    // The frames and the choices wait for the end of the show animation.
    bool validAfterShow() override { return true; }

private:
    void onShow();
    void updateButtons();
    void updateAnim(double dt);
    void onClose();
    void onNeededContent();
    void onAllContent();
    // The needed or the all-content choice, once any all-content packages are queued.
    void startDownload();

    std::array<Choice, 2> choices_; // needed, all
};

} // namespace starbase
