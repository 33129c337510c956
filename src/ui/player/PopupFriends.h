#pragma once
// The friends list behind a social-network login: signed out, the login form, whose login starts the
// sign-in; signed in, a list of placeholder friends whose buttons do nothing yet. A sign-in replaces the
// form by a fresh popup that shows the list.

#include <memory>

#include "uikit/Popup.h"

namespace starbase {

class PopupFriends : public Popup {
public:
    static constexpr const char* id = "scripts/ui/PopupFriends";
    static constexpr const char* RootName = "PopupFriendsRoot";
    static constexpr Vec2 ListSize{820, 640};
    static constexpr const char* ScrollerPath = "Body.ScrollerScaledBg.Scroller";
    static constexpr const char* SliderPath = "Body.ScrollerScaledBg.SliderContainer.Slider";
    static constexpr int FriendsCount = 8;

    void onDestroy() override;

    // Who armed the hub's one-shot account slot last and has not heard from it yet.
    struct State {
        std::weak_ptr<Screen> armedBy;
    };

    bool isLoginWithFacebook = false;

protected:
    void build(Vec2 rootSize) override;
    void onShown() override { disableKept(); }
    void onShiftTopCallback() override { disableKept(); }

private:
    void buildList();
    host::UIElementPtr createRow(int friendId);
    void disableKept();
    void onLogin();
    void onAccountStatusChanged();
};

} // namespace starbase
