#pragma once
// The screen-side gate in front of the content download: asks for the sizes and opens the download
// confirmation. Loaded by the full-screen pages.

namespace DownloadManager {

struct State {
    bool loaded = false; // a full-screen page has loaded the module
};

bool isLoaded();
// A full-screen page brings the module along; it stays loaded.
void load();
// Sizes the content of the base being loaded and opens the confirmation.
void checkAnotherBaseResources();

} // namespace DownloadManager
