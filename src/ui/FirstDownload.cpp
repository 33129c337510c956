#include "ui/FirstDownload.h"

#include "host/UIElement.h"
#include "uikit/Loading.h"

namespace starbase {

host::UIElementPtr FirstDownload::onCreate(Vec2 rootSize, const PageParams&) {
    createSplitRoot("FDRoot", rootSize);
    // The overlay goes with the page's root; the page never takes it away itself.
    Loading::createAndShow(mRootElement, [] {});
    Loading::setTipText("Downloading content...");
    return mMainRootElement;
}

void FirstDownload::onChangeRootSize() {
    Screen::onChangeRootSize();
    if (mMainRootElement) Loading::changeSize(mMainRootElement->getSize());
}

} // namespace starbase
