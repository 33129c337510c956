/*
 * Reads from the game's download manager whether the content is loaded.
 */
#include "ui/DownloadManager.h"

#include "core/Game.h"

namespace DownloadManager {

bool isLoaded() { return game().downloadManager().loaded; }

void checkAnotherBaseResources() {}

} // namespace DownloadManager
