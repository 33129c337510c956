#pragma once
// Lets the player type one text or number. The opener fills BufferSetValuePopup and opens the popup;
// a confirmed, non-empty text goes to the opener's callback as typed, at most once per opening.

#include "uikit/Popup.h"

namespace starbase {

class PopupEnterValue : public Popup {
public:
    static constexpr const char* id = "scripts/ui/PopupEnterValue";
    static constexpr Vec2 Size{610, 318};
    static constexpr Vec2 Offset{0, -161};
    static constexpr const char* TextEditPath = "Body.TextEditImage.TextEdit";

    // Puts the size kinds and the content mode back to their defaults for the next opener.
    void onDestroy() override;

    host::UIElementPtr mTextEditElement;
    bool IsNeedClosePopupAfterEdit = false;

protected:
    void build(Vec2 rootSize) override;
    void onShown() override;

private:
    void onSet();
    void onTextEdit(int code);
    void handOverText();

    // Return and Set, or Return twice, would otherwise send the opener's request twice.
    bool mIsTextHandedOver = false;
};

} // namespace starbase
