/*
 * Builds the players tab of the ratings window from InfoArray and scrolls its list to a given row.
 * createElem() creates one element per record and remembers the row marked as the player's own.
 * moveTo() turns a row number into a scroll percentage and either jumps there or arms mAnim, which
 * update() then advances with each call until the target is reached. Both do nothing until
 * createElem() has set ScrollerElem.
 */
#include "ui/player/RatingsTabPlayers.h"

#include <cmath>

#include "host/UIElement.h"
#include "ui/widgets/ListSlider.h"
#include "ui/player/PopupRating.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {
constexpr double kRowHeight = 130;
constexpr double kRowSpacing = 5;
constexpr double kCaptionY = 80;
} // namespace

host::UIElementPtr RatingsTabPlayers::createElem(PopupRating& window, Vec2 size) {
    auto root = UITools::createEmptyElement("TabContent", 2, size, {1, 2}, {1, 2}, {0, -20});
    auto league = UITools::createScaledBg("LeagueScaledBg", "popup_txt_bkg_03_blue_%s.png", 1, {size.x / 2, 60}, {0, 0},
                                          {0, 0}, {0, 0});
    UITools::TextStyle text{.constrainSize = Vec2{size.x / 2 - 20, 50}, .label = "middle"};
    league->addChild(UITools::createText("LeagueText", UITools::getFormatedString("RATING_LEAGUE", {{"&league", 1}}), text, 2,
                                         {1, 1}, {1, 1}, {0, 0}));
    root->addChild(league);
    // the info button has no action
    root->addChild(PopupRating::createTextButton("InfoButton", "popup_elem_btn_172_yellow.png", "i", {2, 0}, {2, 0}, {-260, 0}));
    root->addChild(PopupRating::createCaptionButton("MeButton", "popup_elem_btn_471_green.png", "RATING_WHERE_AM_I", {2, 0},
                                                    {2, 0}, {0, 0}));
    // The key is the button's full path from the window, so it depends on the names "TabContent"
    // and "MeButton" used above.
    window.ItemCallback["Body.TabContent.MeButton"] = window.meAction();

    UITools::TextStyle caption{.constrainSize = Vec2{200, 30}, .label = "small"};
    // The offsets 20, 150, 450 and 720 are used again for the cells of each row below; a column
    // moved here must be moved there as well.
    const std::pair<const char*, double> captions[] = {
        {"RATING_POSITION", 20}, {"RATING_NAME", 150}, {"RATING_CORPORATION", 450}, {"RATING_TROPHIES", 720}};
    for (auto [key, x] : captions)
        root->addChild(UITools::createText(std::string(key) + "Text", UITools::getString(key), caption, 2, {0, 0}, {0, 0},
                                           {x, kCaptionY}, false));

    const Vec2 boxSize = size - Vec2{15, 75};
    auto box = UITools::createScaledBg("ScrollerScaledBg", "popup_txt_bkg_02_blue_%s.png", 1, boxSize, {1, 2}, {1, 2}, {0, 0});
    const Vec2 listSize = boxSize - Vec2{40, 10};
    ScrollerElem = UITools::createScroll("Scroller", ScrollType::VERT, 100, 2, listSize, {0, 1}, {0, 1}, {6, 0});
    box->addChild(ScrollerElem);
    box->addChild(ListSlider::create({20, boxSize.y - 20}, {2, 1}, {2, 1}, {-9, 0}));
    root->addChild(box);
    window.SlideLink[ScrollerPath] = SliderPath;

    UITools::TextStyle cell{.constrainSize = Vec2{250, 40}, .label = "middle"};
    // Raised before use, so rows count from 1, in their names and in MyRowIndex. moveTo() expects
    // the same counting.
    int index = 0;
    for (const auto& r : InfoArray) {
        ++index;
        auto row = UITools::createImage("Item_" + std::to_string(index), "popup_elem_rating_row.png", 1, {0, 0}, {0, 0}, {0, 0});
        row->setSize({listSize.x, kRowHeight});
        if (r.isMe) {
            // If several records carry the mark, the last one wins; if none does, MyRowIndex keeps
            // the value it had.
            MyRowIndex = index;
            // The row's own picture is laid over it once more with additive blending, which
            // brightens the player's row without needing separate artwork.
            auto mark = UITools::createImage("SelectImage", "popup_elem_rating_row.png", 1, {1, 1}, {1, 1}, {0, 0});
            mark->setSize({listSize.x, kRowHeight});
            mark->image().setBlendAdditive(true);
            row->addChild(mark);
        }
        row->addChild(UITools::createText("NumText", std::to_string(r.num), cell, 2, {0, 1}, {0, 1}, {20, 0}, false));
        row->addChild(UITools::createText("PlayerText", r.name, cell, 2, {0, 1}, {0, 1}, {150, 0}, false));
        // The corporation is optional, and a player without one gets the fixed word "NONE".
        row->addChild(UITools::createText("CorporationText", r.corp ? *r.corp : "NONE", cell, 2, {0, 1}, {0, 1}, {450, 0}, false));
        row->addChild(UITools::createText("TrophiesText", UITools::getNumber(r.trophies), cell, 2, {0, 1}, {0, 1}, {720, 0}, false));
        ScrollerElem->scroller().add(row);
    }
    // Arranges the rows once all have been added, with the spacing between them.
    ScrollerElem->scroller().flushAndArrange(kRowSpacing);
    window.onTabUpdate = window.playersUpdateAction();
    return root;
}

void RatingsTabPlayers::moveTo(int row, bool immediate) {
    if (!ScrollerElem) return;
    // From here on the row counts from 0, as last does.
    int i = row - 1;
    const int last = static_cast<int>(InfoArray.size()) - 1;
    // The first three rows all lead to the very top, since they are in view there anyway.
    if (i < 3) i = 0;
    if (i > last - 3) i = last;
    // with fewer than two rows there is nowhere to go: the top
    const double target = last > 0 ? std::floor(static_cast<double>(i) / last * 100) : 0;
    if (immediate) {
        ScrollerElem->scroller().setScrollPercent(target);
        return;
    }
    const double start = ScrollerElem->scroller().getScrollPercent();
    // Replaces any slide still running and starts from the present position. If the list is
    // already at the target the direction is -1, and the first update() ends the slide.
    mAnim = {true, 0, start, target, target - start > 0 ? 1 : -1};
}

void RatingsTabPlayers::update(double dt) {
    if (!mAnim.isAnim || !ScrollerElem) return;
    mAnim.timeCur += dt;
    // The position is worked out from the start and the total time, not added up step by step.
    // Speed is in percent of the scroll range per unit of dt.
    double p = mAnim.startPercent + mAnim.direct * mAnim.timeCur * Speed;
    // The test depends on the direction. A step past the target is set back to it exactly, and the
    // slide ends with that last position still applied below.
    if ((mAnim.direct > 0 && p >= mAnim.targetPercent) || (mAnim.direct < 0 && p <= mAnim.targetPercent)) {
        p = mAnim.targetPercent;
        mAnim.isAnim = false;
    }
    ScrollerElem->scroller().setScrollPercent(p);
}

} // namespace starbase
