#pragma once
// The social-network login panel on its own: every control only closes it. Its content is the friends
// popup's login form too, where the sign-in really starts.

#include "uikit/Popup.h"

namespace starbase {

class PopupLogin : public Popup {
public:
    static constexpr const char* id = "scripts/ui/PopupLogin";
    static constexpr const char* RootName = "PopupLogin";
    static constexpr Vec2 Size{767, 470};
    static constexpr const char* LoginPath = "Body.LoginButton";
    static constexpr const char* SkipPath = "Body.SkipButton";

    // The login form inside the root, sized from it: head, close button, the assistant's word and the
    // Facebook and skip buttons. The caller answers "CloseButton", LoginPath and SkipPath.
    static void createContent(const host::UIElementPtr& root);

protected:
    void build(Vec2 rootSize) override;
};

} // namespace starbase
