#include "game/gameapi_event_handler.h"

namespace gameapi_event_handler {

std::shared_ptr<Handler> create() { return std::make_shared<Handler>(); }

} // namespace gameapi_event_handler
