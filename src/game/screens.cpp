// The one place every screen is registered under its identifier.

#include "core/Game.h"
#include "game/registration.h"
#include "ui/Editor.h"
#include "ui/FirstDownload.h"
#include "ui/GuestHUD.h"
#include "ui/HUD.h"
#include "ui/Intro.h"
#include "ui/PopupCancelDialog.h"
#include "ui/PopupEnterValue.h"
#include "ui/PopupNeedDownload.h"
#include "ui/PopupStartDownload.h"
#include "uikit/PopupBackground.h"
#include "uikit/Screen.h"

namespace starbase {

namespace registration {

namespace {
template <class T>
void add(ScreenRegistry& registry) {
    registry.add(T::id, [] { return std::make_shared<T>(); });
}
} // namespace

void registerScreens(Game& game) {
    auto& registry = game.state<ScreenRegistry>();
    add<PopupBackground>(registry);
    add<PopupCancelDialog>(registry);
    add<PopupEnterValue>(registry);
    add<PopupNeedDownload>(registry);
    add<PopupStartDownload>(registry);
    add<HUD>(registry);
    add<GuestHUD>(registry);
    add<Intro>(registry);
    add<FirstDownload>(registry);
    add<Editor>(registry);
}

} // namespace registration

} // namespace starbase
