/*
 * Lays out the result of a corporation war in a won or a lost form. build takes the outcome from
 * the shared UIBuffer into mIsWin, which then decides the caption, whether there is a reward box,
 * and which button appears. createTopPlayers adds a row of boxes made from PlayerArray. Either
 * button does no more than close the popup.
 */
#include "ui/corporation/PopupWarEnded.h"

#include <string>

#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

namespace starbase {

void PopupWarEnded::build(Vec2) {
    auto& war = UIBuffer::load().BufferCorporationWar;
    // What follows picks its won or lost form from this copy, not from the buffer.
    mIsWin = war.isWin;
    war.isWin = !war.isWin;
    holdAtlases();

    auto fon = buildWarFrame(RootName, Size, UITools::getString("WAR_RESULT_HEADER"));
    // The caption and the players' row take their widths from the frame as built: 40 less, which
    // leaves 20 at each side.
    const Vec2 fonSize = fon->getSize();

    UITools::TextStyle caption{.constrainSize = Vec2{fonSize.x - 40, 50}, .label = "middle"};
    fon->addChild(UITools::createText("CaptionText",
                                      UITools::getString(mIsWin ? "WAR_RESULT_DESCRIPTION_WON" : "WAR_RESULT_DESCRIPTION_LOST"),
                                      caption, 2, {1, 0}, {1, 0}, {0, 10}));
    fon->addChild(createClansLogo());
    // below the middle of the body
    fon->addChild(createTopPlayers({fonSize.x - 40, 110}));

    if (mIsWin) {
        auto reward = UITools::createScaledBg("RewardBg", "popup_txt_bkg_02_blue_%s.png", 2, {260, 56}, {1, 2}, {1, 2},
                                              {100, -80});
        reward->addChild(UITools::createImage("CrystalIcon", "icon_crystal.png", 1, {0, 1}, {0, 1}, {10, 0}));
        UITools::TextStyle amount{.constrainSize = Vec2{200, 46}, .label = "middle"};
        reward->addChild(UITools::createText("ValueText", "9999999", amount, 1, {0, 1}, {0, 1}, {60, 0}, false));
        UITools::TextStyle rewardCaption{.constrainSize = Vec2{240, 46}, .label = "small"};
        reward->addChild(UITools::createText("CaptionText", UITools::getString("YOUR_REWARD"), rewardCaption, 1, {2, 1},
                                             {0, 1}, {-10, 0}));
        fon->addChild(reward);
        fon->addChild(createCaptionButton("ClaimButton", "popup_elem_btn_471_green.png", "WAR_RESULT_WINNER", {1, 2}, {1, 2},
                                          {0, -15}));
        ButtonCallback[ClaimPath] = action(&PopupWarEnded::onCloseButton); // no notice: nothing is credited here
    } else {
        fon->addChild(
            createCaptionButton("OKButton", "popup_elem_btn_471_blue.png", "BUTTON_OK", {1, 2}, {1, 2}, {0, -15}));
        // Each branch registers a callback for just the button it builds. OkPath, like ClaimPath
        // above, has to lead to the name given to that button.
        ButtonCallback[OkPath] = action(&PopupWarEnded::onCloseButton);
    }
}

host::UIElementPtr PopupWarEnded::createTopPlayers(Vec2 boxSize) const {
    auto box = UITools::createEmptyElement("TopPlayersCon", 2, boxSize, {1, 0}, {1, 0}, {0, 300});
    UITools::TextStyle caption{.constrainSize = Vec2{boxSize.x, 36}, .label = "middle"};
    box->addChild(UITools::createText("CaptionText", UITools::getString("WAR_RESULT_TOP_PLAYERS"), caption, 1, {1, 0},
                                      {1, 0}, {0, 0}));
    // left, middle and right: a fourth player has no place
    constexpr Vec2 kItemSize{220, 50};
    // Alignment 0, 1 and 2 stands for left, middle and right, and the offsets move the outer boxes
    // 20 inwards.
    const double alignX[Places] = {0, 1, 2};
    const double offsetX[Places] = {20, 0, -20};
    // Both arrays are indexed by i, so the loop must stop at Places however many players there
    // are. With two players the left and middle places are filled and the right one stays empty.
    for (std::size_t i = 0; i < PlayerArray.size() && i < Places; ++i) {
        const auto& p = PlayerArray[i];
        auto item = UITools::createScaledBg("Item_" + std::to_string(i + 1), "popup_txt_bkg_02_blue_%s.png", 1, kItemSize,
                                            {alignX[i], 2}, {alignX[i], 2}, {offsetX[i], 0});
        UITools::TextStyle name{.constrainSize = Vec2{kItemSize.x, 36}, .label = "small"};
        // above the box
        item->addChild(UITools::createText("NameText", std::to_string(i + 1) + ". " + p.name, name, 1, {1, 2}, {1, 0},
                                           {0, -2}));
        item->addChild(UITools::createImage("WarpointIcon", "icon_warpoint.png", 1, {0, 1}, {0, 1}, {10, 0}));
        UITools::TextStyle points{.constrainSize = Vec2{kItemSize.x - 60, 40}, .label = "small"};
        item->addChild(UITools::createText("ValueText", std::to_string(p.warpoint), points, 1, {0, 1}, {0, 1}, {55, 0},
                                           false));
        box->addChild(item);
    }
    return box;
}

} // namespace starbase
