#include "corporation_client/_corporations.h"

namespace starbase {

namespace _corporations {

// The client sends no request yet, so no reply is its own.
void onRequestFinished(int, const host::QVProtocolResponsePtr&) {}

} // namespace _corporations

} // namespace starbase
