#include "uikit/DownloadManager.h"

#include "core/Game.h"

namespace DownloadManager {

bool isLoaded() { return game().state<State>().loaded; }

void checkAnotherBaseResources() {}

} // namespace DownloadManager
