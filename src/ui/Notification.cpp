#include "ui/Notification.h"

namespace Notification {

void add(int, const std::string&) {
    // No page builds toast elements yet: a toast raised now shows nothing.
}

} // namespace Notification
