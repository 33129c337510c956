#pragma once
// The shared UI state through which screens hand parameters to each other.

namespace UIBuffer {

struct BufferGameObjectsRecord {
    // The action bar was hidden because a popup opened over it; the page brings it back.
    bool isNeedShowObjectUI = false;
};

struct State {
    BufferGameObjectsRecord BufferGameObjects;
};

} // namespace UIBuffer
