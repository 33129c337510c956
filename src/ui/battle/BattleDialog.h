#pragma once
// The make of the battle's small popups: the retreat and shield-loss confirmations and the host's two
// blocking notices. Each is a row of constants (root, atlases, heading, close control, body, buttons)
// and what its buttons answer; the confirmations hold no state and read the opener's callbacks of
// BufferYesNoDialog at the press.

#include <string>
#include <vector>

#include "host/Vec2.h"
#include "uikit/Popup.h"

namespace starbase {

class BattleDialog : public Popup {
public:
    enum class Answer { Yes, No, TryAgain };
    enum class Body {
        Assistant,   // "Bkg" with the assistant figure and the text
        UnderAttack, // the notice's picture with its banner and the button's plate
    };
    struct Button {
        std::string path{}; // from the root: its parent's path and its name
        std::string captionKey{};
        std::string picture{};
        Vec2 size = CaptionButtonSize;
        double x = 0; // off the centre of its parent's bottom edge
        Answer answer = Answer::Yes;
    };
    struct Member {
        std::string root{};
        Vec2 size{};
        std::vector<std::string> atlases{}; // of the ui folder, loaded while it is open
        std::string headerKey{};
        bool closeButton = false; // else the dimmed picture
        Body body = Body::Assistant;
        std::string assistKey{};
        std::string textName = "Text";
        std::string textKey{};
        std::vector<Button> buttons{};
    };

    // A confirmation's pair on the root's bottom edge: "NoButton" right of the centre in the red picture,
    // "YesButton" left of it in the blue one, of the pictures named "<pictures>_red.png" and "_blue.png".
    static std::vector<Button> yesNo(const std::string& pictures);

    explicit BattleDialog(const Member& member) : member_(member) {}
    void onDestroy() override;

protected:
    void build(Vec2 rootSize) override;
    // Yes: the opener's callback, then the close with the popups below sliding back.
    virtual void onYesCallback() { onYesAndClose(); }
    void onNoCallback() { onNoAndClose(); }
    // The notices' only way on: the own base anew, whatever the page being left still had to do.
    void onTryAgainCallback();

private:
    void buildUnderAttack();
    void addButton(const Button& button);

    const Member& member_;
};

} // namespace starbase
