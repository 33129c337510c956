#pragma once
// The game-event handler: the object through which the host reports game events. The host asks for
// it once at start-up and keeps it.

#include <memory>

namespace gameapi_event_handler {

class Handler {
public:
    virtual ~Handler() = default;
};

std::shared_ptr<Handler> create();

} // namespace gameapi_event_handler
