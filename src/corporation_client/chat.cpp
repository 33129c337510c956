#include "corporation_client/chat.h"

namespace starbase {

namespace chat {

// The store keeps nothing yet; the host's events are taken and dropped.
void onChatMessageReceived(const host::ChatMessagePtr&) {}
void onChatConnectedEvent() {}
void onChatNotConnectedEvent() {}

} // namespace chat

} // namespace starbase
