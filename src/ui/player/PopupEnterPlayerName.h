#pragma once
// Makes a player without a name choose one. The host judges the name and answers later; the popup has
// no way out but an accepted name. While an answer is awaited a wait banner covers the body, and a
// second submission is ignored.

#include "uikit/Popup.h"

namespace starbase {

class PopupEnterPlayerName : public Popup {
public:
    static constexpr const char* id = "scripts/ui/PopupEnterPlayerName";
    static constexpr const char* RootName = "PopupEnterPlayerNameRoot";
    static constexpr Vec2 Size{610, 318};
    static constexpr const char* TextEditPath = "Body.TextEditImage.TextEdit";
    static constexpr const char* SetPath = "Body.SetButton";
    static constexpr const char* ValidateKey = "PopupEnterPlayerName.validateCallback";
    static constexpr int MaxChars = 16;

    void onDestroy() override;

    host::UIElementPtr mTextEditElement;

protected:
    void build(Vec2 rootSize) override;
    void onShown() override;

private:
    void setNewName();
    void sendNameForValidate(const std::string& name);
    void validateCallback(int code);
    void onTextEdit(int code);
    void focus();
};

} // namespace starbase
