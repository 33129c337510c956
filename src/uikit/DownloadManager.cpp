#include "uikit/DownloadManager.h"

#include "core/Game.h"

namespace DownloadManager {

bool isLoaded() { return game().state<State>().loaded; }
void load() { game().state<State>().loaded = true; }

void checkAnotherBaseResources() {}

} // namespace DownloadManager
