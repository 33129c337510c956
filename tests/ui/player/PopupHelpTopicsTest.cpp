// The help popups through the simulated host: the grid of topics, each opening the one article, and
// the article's slider only where the text is taller than its list.

#include <string>

#include "sim/Journal.h"
#include "sim/SimPages.h"
#include "sim/SimUI.h"
#include "support/UiFixture.h"
#include "ui/player/PopupHelpTopic.h"
#include "ui/player/PopupHelpTopics.h"

using namespace starbase;

namespace {

// Opens the two help popups by script id on a bare test page and reads the elements they build by
// path. SetUp puts up the page, openGrid shows the grid, and button gives the path that serves
// both for lookups and for taps. Openings and closings take effect over time, so settle runs
// before their result is read.
class PopupHelpTopicsTest : public UiTest {
protected:
    void SetUp() override {
        addPage("TestPage");
        openPage();
    }
    void openGrid() {
        sim.pages.showPopupFromScript(PopupHelpTopics::id, 15000);
        settle();
    }
    // Rows count from 0 while ids count from 1 and run on across the rows: id 7 is in row (7 - 1)
    // / 4 = 1, so its path ends in scrollElem_1.Button_7.
    std::string button(int row, int id) const {
        return std::string(PopupHelpTopics::ListKey) + "scrollElem_" + std::to_string(row) + ".Button_" + std::to_string(id);
    }
};

TEST_F(PopupHelpTopicsTest, TwentyTopicsInFiveRowsOfFour) {
    openGrid();
    const double columns[] = {16, 243, 470, 697};
    for (int c = 0; c < 20; ++c) {
        auto b = elementIn("PopupHelpTopics", button(c / 4, c + 1));
        ASSERT_TRUE(b) << c;
        EXPECT_EQ(b->position.x, columns[c % 4]) << c;
        EXPECT_EQ(sim::asSim(b->getChild("TopicText"))->textPart->text, "#topic_" + std::to_string(c + 1));
    }
    EXPECT_FALSE(elementIn("PopupHelpTopics", "Body.Bkg.Scroller._container.scrollElem_5"));
    EXPECT_TRUE(elementIn("PopupHelpTopics", PopupHelpTopics::SliderPath)->disabled);
}

TEST_F(PopupHelpTopicsTest, EveryTopicOpensTheSameArticleAndItsCloseReturnsToTheGrid) {
    openGrid();
    std::string article;
    // The three ids lie in rows 0, 1 and 4, so the first topic, the last and one between are
    // tried.
    for (int id : {1, 7, 20}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(sim.pages.tap(button((id - 1) / 4, id)));
        settle();
        ASSERT_TRUE(isOpen("PopupHelpTopic"));
        const std::string text = elementIn("PopupHelpTopic", "Body.Bkg.Scroller._container.HelpText")->textPart->text;
        if (article.empty()) article = text;
        EXPECT_EQ(text, article);
        ASSERT_TRUE(sim.pages.tap("CloseButton"));
        settle();
        EXPECT_FALSE(isOpen("PopupHelpTopic"));
        EXPECT_TRUE(isOpen("PopupHelpTopics"));
    }
    // This counts over the whole test, so it has to stand before the extra tap below, which opens
    // the article a fourth time.
    EXPECT_EQ(sim.journal.count("showPopupFromScript(\"scripts/ui/PopupHelpTopic\", 15000)"), 3u);
    // the topic picture beside the article is no control
    ASSERT_TRUE(sim.pages.tap(button(0, 1)));
    settle();
    EXPECT_FALSE(elementIn("PopupHelpTopic", "Body.HelpButtonImage")->buttonPart);
}

TEST_F(PopupHelpTopicsTest, TheArticlesSliderOnlyWhenTheTextIsTallerThanItsList) {
    struct Case {
        double charWidth;
        bool slider;
    };
    for (const Case c : {Case{0.5, true}, Case{0.01, false}}) {
        SCOPED_TRACE(c.charWidth);
        sim.ui.charWidth = c.charWidth;
        sim.pages.showPopupFromScript(PopupHelpTopic::id, 15000);
        settle();
        auto text = elementIn("PopupHelpTopic", "Body.Bkg.Scroller._container.HelpText");
        auto list = elementIn("PopupHelpTopic", PopupHelpTopic::ScrollerPath);
        EXPECT_EQ(text->textPart->constrainSize.x, list->size.x - 20);
        // Checks that the character width really produced the case; otherwise the slider check
        // could agree for another reason.
        EXPECT_EQ(text->size.y > list->size.y, c.slider);
        EXPECT_EQ(static_cast<bool>(elementIn("PopupHelpTopic", PopupHelpTopic::SliderPath)), c.slider);
        // the list's slide reaches a slider only where there is one
        EXPECT_TRUE(sim.pages.scroll(PopupHelpTopic::ScrollerPath, 40));
        // Without a slider the lookup gives null, so the percent may be read only in the case that
        // has one.
        if (c.slider) {
            EXPECT_EQ(elementIn("PopupHelpTopic", PopupHelpTopic::SliderPath)->sliderPart->percent, 40);
        }
        ASSERT_TRUE(sim.pages.tap("CloseButton"));
        settle();
    }
}

} // namespace
