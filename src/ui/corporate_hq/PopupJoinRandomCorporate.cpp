/*
 * Builds one fixed screen, a text box with a picture beside its text and a button below, and keeps
 * no state of its own.
 */
#include "ui/corporate_hq/PopupJoinRandomCorporate.h"

#include "uikit/UITools.h"

namespace starbase {

void PopupJoinRandomCorporate::build(Vec2) {
    auto body = buildFrame(RootName, Size, "Join Random Corporation");
    auto box = UITools::createScaledBg("TextBg", "popup_txt_bkg_03_blue_%s.png", 1, TextBoxSize, {1, 0}, {1, 0}, {0, 20});
    // square, as tall as the box less its margins
    const double side = TextBoxSize.y - 20;
    // With a box height of 200 the picture is 180 by 180. It starts at 10 and so ends at 190.
    auto assistant = UITools::createImage("AssistantImage", "popup_elem_assistant.png", 2, {0, 1}, {0, 1}, {10, 0});
    assistant->setSize({side, side});
    box->addChild(assistant);
    // The text gets 560 - 180 - 40 = 340. It starts at 180 + 30 = 210 and ends at 550, ten short
    // of the box's right edge.
    UITools::TextStyle style{.constrainSize = Vec2{TextBoxSize.x - side - 40, TextBoxSize.y - 20}, .label = "small"};
    box->addChild(UITools::createText("Text",
                                      "You're about to randomly join a corporation that doesn't require entry fee and "
                                      "automatically approve all applicants.",
                                      style, 2, {0, 1}, {0, 1}, {side + 30, 0}, false));
    body->addChild(box);
    // Added to the root rather than to the body, so its path is "JoinButton" without a "Body."
    // prefix.
    mRootElement->addChild(createTextButton("JoinButton", "popup_elem_btn_471_green.png", "JOIN RANDOM CORPORATION", {1, 2},
                                            {1, 2}, {0, -20}));
    ButtonCallback["JoinButton"] = [] {}; // joining is not built beyond the screen
}

} // namespace starbase
