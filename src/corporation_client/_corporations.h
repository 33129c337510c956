#pragma once
// The corporation client: the only code that talks to the game server.

#include "host/Host.h"

namespace starbase {

namespace _corporations {

// The reply handler: handles only replies to requests the client sent itself.
void onRequestFinished(int handle, const host::QVProtocolResponsePtr& reply);

} // namespace _corporations

} // namespace starbase
