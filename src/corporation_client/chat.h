#pragma once
// The corporation chat store: the newest messages of the room and its connection events.

#include "host/Host.h"

namespace starbase {

namespace chat {

void onChatMessageReceived(const host::ChatMessagePtr& message);
void onChatConnectedEvent();
void onChatNotConnectedEvent();

} // namespace chat

} // namespace starbase
