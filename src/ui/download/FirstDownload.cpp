/*
 * Sets the tip once the overlay exists, with a finish step that does nothing.
 */
#include "ui/download/FirstDownload.h"

#include "uikit/Loading.h"

namespace starbase {

void FirstDownload::create(Vec2, const PageParams&) {
    Loading::createAndShow(mRootElement, [] {});
    Loading::setTipText("Downloading content...");
}

} // namespace starbase
