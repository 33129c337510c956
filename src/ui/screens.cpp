// The one place every screen is registered under its identifier.

#include "ui/PopupBackground.h"
#include "ui/PopupCancelDialog.h"
#include "ui/PopupEnterValue.h"
#include "ui/Screen.h"

namespace {
template <class T>
void add(ScreenRegistry& registry) {
    registry.add(T::id, [] { return std::make_shared<T>(); });
}
} // namespace

void registerScreens(ScreenRegistry& registry) {
    add<PopupBackground>(registry);
    add<PopupCancelDialog>(registry);
    add<PopupEnterValue>(registry);
}
