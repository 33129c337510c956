// Text styles, screen atlases and the formatting functions of the toolkit.

#include <limits>
#include <set>

#include "sim/Journal.h"
#include "sim/SimAssets.h"
#include "sim/SimUI.h"
#include "support/UiFixture.h"

namespace {

using namespace UITools;

// Sets up a few short texts in language 0, so the expected strings can be written out in full.
// MISSING_KEY is deliberately not among them: the tests use it for the case where no text exists.
class UIToolsTest : public UiTest {
protected:
    void SetUp() override {
        const std::pair<const char*, const char*> texts[] = {
            {"TIMEUNIT_DAY", "d"}, {"TIMEUNIT_HOUR", "h"}, {"TIMEUNIT_MINUTE", "m"}, {"TIMEUNIT_SECOND", "s"},
            {"TIME_AGO", "&time ago"}, {"NOW", "just now"}, {"GREETING", "Hello, Commander"},
            {"LEVEL_UP", "&building reaches level &level (&value)"}, {"TWICE", "&name and &name"},
        };
        for (auto [key, text] : texts) sim.localization.set(0, key, text);
    }
};

// A size given by the caller wins over everything. Otherwise the label picks it, with 10 for a
// missing or unknown label, and sizeCorrect is added for plain texts but not for edit fields. So
// middle with -2 gives 25 - 2 = 23 for a text and 25 for an edit, while size 30 with big and +4
// stays 30.
TEST_F(UIToolsTest, TextStylesFillInTheCallersRecord) {
    struct Case {
        const char* what;
        TextStyle style;
        double text, edit;
    };
    const Case cases[] = {
        {"nothing given", {}, 10, 10},
        {"middle, -2", {.label = "middle", .sizeCorrect = -2}, 23, 25},
        {"small", {.label = "small"}, 20, 20},
        {"big, +4, size 30", {.size = 30, .label = "big", .sizeCorrect = 4}, 30, 30},
        {"unknown label, +1", {.label = "huge", .sizeCorrect = 1}, 11, 10},
    };
    for (const auto& c : cases) {
        // Each call gets its own copy because the functions write the resolved values back into
        // the style. With a shared one, the edit would find the size already set by the text and
        // the two results could not differ.
        TextStyle forText = c.style, forEdit = c.style;
        auto text = sim::asSim(createText("T", "KEY", forText, 1, {0, 0}, {0, 0}, {0, 0}));
        auto edit = sim::asSim(createTextEdit("E", "", KeyboardType::ktName, forEdit, 1, {0, 0}, {0, 0}, {0, 0}));
        EXPECT_EQ(text->textPart->size, c.text) << c.what;
        EXPECT_EQ(edit->textPart->size, c.edit) << c.what;
        EXPECT_EQ(forText.size, c.text) << c.what;
        EXPECT_EQ(forText.name, DefaultFont) << c.what;
        EXPECT_EQ(forText.color, Color::White) << c.what;
        EXPECT_EQ(forText.constrainSize, Vec2(0, 0)) << c.what;
    }
}

// With no argument the choice varies from call to call, so the name of the chosen atlas is kept in
// the state for the release to find.
TEST_F(UIToolsTest, LoadingAtlasesAreReleasedExactlyAsLoaded) {
    std::set<std::string> seen;
    // Enough rounds to meet all three atlases. If the pick is even and random, the chance of
    // missing one is about 3 * (2/3)^40, less than one in a million.
    for (int i = 0; i < 40; ++i) {
        loadLoadingAtlases();
        // Has to be a copy, since the release clears the name in the state and the copy is still
        // needed after it.
        const std::string picked = sim.game().state<UITools::State>().mLoadingAtlasName;
        seen.insert(picked);
        EXPECT_EQ(sim.materials.count("loading_0"), 1);
        EXPECT_EQ(sim.materials.count(picked), 1);
        unloadLoadingAtlases();
        EXPECT_EQ(sim.materials.count("loading_0"), 0);
        EXPECT_EQ(sim.materials.count(picked), 0);
        // The empty name is what marks that nothing is held.
        EXPECT_EQ(sim.game().state<UITools::State>().mLoadingAtlasName, "");
    }
    EXPECT_EQ(seen, (std::set<std::string>{"loading_1", "loading_2", "loading_3"}));

    // A number given by the caller fixes the choice, here to loading_2.
    loadLoadingAtlases(2);
    EXPECT_TRUE(sim.journal.contains("Material.loadAtlas(\"loading_2\", \"textures/ui\")"));
    unloadLoadingAtlases();
    // a second release finds nothing held
    const auto mark = sim.journal.mark();
    unloadLoadingAtlases();
    EXPECT_TRUE(sim.journal.since(mark).empty());
}

// Bytes are cut, not rounded, to tenths of 1,000,000: 61,799,999 / 100,000 gives 617 tenths, shown
// as 61.7Mb, and 99,999 gives 0. A zero tenth is not written, so 120 tenths read 12Mb. Negative
// values and NaN count as 0. Converting a double of 2^63 or more to a 64-bit integer is undefined
// in C++, so such values have to be limited first; 0x1p63 - 1024 is the largest double below that
// bound.
TEST_F(UIToolsTest, DownloadSizesInTenthsOfMegabytes) {
    const std::pair<double, std::string> cases[] = {
        {0, "0Mb"},          {99'999, "0Mb"},          {100'000, "0.1Mb"},   {12'000'000, "12Mb"},
        {61'799'999, "61.7Mb"}, {123'456'789, "123.4Mb"}, {-5, "0Mb"},
        // beyond what a byte count holds: the largest one
        {0x1p63, "9223372036854.7Mb"}, {1e300, "9223372036854.7Mb"},
        {std::numeric_limits<double>::infinity(), "9223372036854.7Mb"}, {0x1p63 - 1024, "9223372036854.7Mb"},
        {std::numeric_limits<double>::quiet_NaN(), "0Mb"}, {-std::numeric_limits<double>::infinity(), "0Mb"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(getMegabytesString(getMegabyteTenths(bytes)), text) << bytes;
}

TEST_F(UIToolsTest, AScreenSpaceScopeGivesTheFlagBack) {
    auto& flag = game().state<UITools::State>().mIsScreenSpace;
    // Both starting values are tried, because a scope that simply reset the flag to a fixed value
    // would pass with one of them.
    for (bool before : {true, false}) {
        flag = before;
        {
            ScreenSpaceScope scope(!before);
            // The element takes the flag as it stands when it is created, so it has to be made
            // while the scope is alive.
            EXPECT_EQ(sim::asSim(createEmptyElement("E", 1, {1, 1}, {0, 0}, {0, 0}, {0, 0}))->screenSpace, !before);
        }
        // Checked after the closing brace, where the scope's destructor has already run.
        EXPECT_EQ(flag, before);
    }
    // The last pass of the loop leaves the shared flag false, so it is put to true by hand.
    flag = true;
}

TEST_F(UIToolsTest, AtlasPairsBalance) {
    const std::pair<void (*)(), void (*)()> pairs[] = {
        {loadPopupAtlases, unloadPopupAtlases},       {loadLogoAtlases, unloadLogoAtlases},
        {loadGalaxyMapAtlases, unloadGalaxyMapAtlases}, {loadBigIconAtlases, unloadBigIconAtlases},
        {loadTutorialAtlases, unloadTutorialAtlases}, {loadAdvisorsAtlases, unloadAdvisorsAtlases},
    };
    // All pairs are loaded before the first is released, so their atlases are held side by side.
    for (auto [load, unload] : pairs) load();
    for (const char* atlas : {"corpLogo_0", "galaxyMap_0", "galaxyMap_1", "icons_big_0", "tutorial_0", "advisors_0"})
        EXPECT_EQ(sim.materials.count(atlas), 1) << atlas;
    for (auto [load, unload] : pairs) unload();
    for (const char* atlas : {"corpLogo_0", "galaxyMap_0", "galaxyMap_1", "icons_big_0", "tutorial_0", "advisors_0"})
        EXPECT_EQ(sim.materials.count(atlas), 0) << atlas;
    // Six calls for six pairs, but not one each: the galaxy map pair loads two atlases, which
    // leaves none for the popup pair.
    EXPECT_EQ(sim.journal.count("Material.loadAtlas"), 6);
}

// The width is the sum of the parts plus the extra given with the text. With a 40 px icon, six
// characters of 10 px and an extra of 5 that makes 105; the height stays at the 40 the container
// was created with.
TEST_F(UIToolsTest, AnAlignmentContainerIsAsWideAsItsPartsAndFollowsItsText) {
    auto container = createAligmentContainer("AlignContainer", 1, 40, {1, 1}, {1, 1}, {0, 0});
    auto icon = createImage("Icon", "icon_time.png", 1, {0, 1}, {0, 1}, {0, 0});
    addAligmentPart(container, icon, 40);
    TextStyle style{.label = "small"}; // 10 px a character in the simulated font
    addAligmentText(container, createText("Text", "1h 00m", style, 1, {0, 1}, {0, 1}, {0, 0}), 5);
    // The child is found by the name it was created with, and updateAligmentContainer uses the
    // same name. The pointer stays good through the updates, since they change the text of this
    // element and do not replace it.
    auto text = sim::asSim(container->getChild("Text"));
    EXPECT_EQ(container->getSize(), Vec2(40 + 60 + 5, 40));
    // The text starts right after the icon. The extra 5 widens the container but does not move the
    // text.
    EXPECT_EQ(text->position, Vec2(40, 0));
    EXPECT_EQ(text->anchor, Vec2(0, 1));
    struct Case {
        const char* text;
        double width;
    };
    // The width follows the text both ways: 40 + 70 + 5 = 115 for seven characters, 40 + 20 + 5 =
    // 65 for two, and 45 for none.
    for (const auto& c : {Case{"59m 59s", 115}, {"9s", 65}, {"", 45}}) {
        updateAligmentContainer(container, "Text", c.text);
        EXPECT_EQ(text->textPart->text, c.text);
        EXPECT_EQ(container->getSize(), Vec2(c.width, 40)) << c.text;
    }
    // A name that is not found and a null container are both ignored, and the size stays at the 45
    // of the last update.
    updateAligmentContainer(container, "NoText", "x");
    updateAligmentContainer(nullptr, "Text", "x");
    EXPECT_EQ(container->getSize(), Vec2(45, 40));
    // The container was not added to any root in this test, so it is removed by hand.
    game().host.ui->remove(container);
}

// Groups of three are counted from the decimal point, so neither the minus sign nor a fraction
// shifts the commas, and whole numbers get no decimal part.
TEST_F(UIToolsTest, Numbers) {
    const std::pair<double, const char*> cases[] = {
        {0, "0"}, {7, "7"}, {999, "999"}, {1000, "1,000"}, {65536, "65,536"}, {1234567, "1,234,567"},
        {1000000000, "1,000,000,000"}, {-1234, "-1,234"}, {1234.5, "1,234.5"},
    };
    for (auto [n, text] : cases) EXPECT_EQ(getNumber(n), text) << n;
}

TEST_F(UIToolsTest, Durations) {
    const long long day = 86400, hour = 3600, minute = 60;
    // The four formats drop units differently. The clock has at least minutes and seconds and adds
    // hours and days when reached. The letters leave out seconds once there are days, or when they
    // are zero beside hours, so 3600 reads 1h 00m but 3700 reads 1h 01m 40s. The short form keeps
    // the largest unit, plus unpadded hours after days if there are any: 1d 1h. The last one keeps
    // a single unit and says just now up to 10 seconds.
    struct Case {
        long long seconds;
        const char *clock, *letters, *onlyMax, *ago;
    };
    const Case cases[] = {
        {0, "00:00", "", "", "just now"},
        {10, "00:10", "10s", "10s", "just now"},
        {11, "00:11", "11s", "11s", "11s ago"},
        {45, "00:45", "45s", "45s", "45s ago"},
        {59, "00:59", "59s", "59s", "59s ago"},
        {61, "01:01", "1m 01s", "1m", "1m ago"},
        {hour - 1, "59:59", "59m 59s", "59m", "59m ago"},
        {hour, "01:00:00", "1h 00m", "1h", "1h ago"},
        {3700, "01:01:40", "1h 01m 40s", "1h", "1h ago"},
        {hour + minute + 1, "01:01:01", "1h 01m 01s", "1h", "1h ago"},
        {day, "01:00:00:00", "1d 00h 00m", "1d", "1d ago"},
        {day + hour + minute + 1, "01:01:01:01", "1d 01h 01m", "1d 1h", "1d ago"},
        {day + 5 * minute, "01:00:05:00", "1d 00h 05m", "1d", "1d ago"},
        {123 * day + 4 * hour, "123:04:00:00", "123d 04h 00m", "123d 4h", "123d ago"},
    };
    for (const auto& c : cases) {
        const double t = static_cast<double>(c.seconds);
        EXPECT_EQ(getTimeString(t), c.clock) << c.seconds;
        EXPECT_EQ(getTimeStringWithLetter(t), c.letters) << c.seconds;
        EXPECT_EQ(getTimeStringWithLetterOnlyMax(t), c.onlyMax) << c.seconds;
        EXPECT_EQ(getTimeStringAgo(t), c.ago) << c.seconds;
    }
    // The fraction of a second is cut, so 5.9 gives 5.
    const TimeParts p = getTimeParts(2 * day + 3 * hour + 4 * minute + 5.9);
    EXPECT_EQ(p.days, 2);
    EXPECT_EQ(p.hours, 3);
    EXPECT_EQ(p.minutes, 4);
    EXPECT_EQ(p.seconds, 5);
    // A negative time is shown as zero, so a countdown that has run past its end needs no check by
    // the caller.
    EXPECT_EQ(getTimeString(-5), "00:00");
}

TEST_F(UIToolsTest, Placeholders) {
    struct Case {
        const char* key;
        Replacements with;
        const char* text;
    };
    // Every occurrence of a placeholder is replaced, and the inserted text is not searched again;
    // otherwise &name! put in for &name would never come to an end. A placeholder without a value
    // stays in the text, a value without a placeholder is ignored, and percent signs pass through
    // untouched, since the text is not a printf format.
    const Case cases[] = {
        {"LEVEL_UP", {{"&building", "Titan mine"}, {"&level", 5}, {"&value", "50%"}}, "Titan mine reaches level 5 (50%)"},
        {"LEVEL_UP", {{"&level", 2.5}}, "&building reaches level 2.5 (&value)"},
        {"TWICE", {{"&name", "&name!"}}, "&name! and &name!"},
        {"GREETING", {{"&corpname", "Nova"}}, "Hello, Commander"},
        {"MISSING_KEY", {{"&level", 1}}, "ERROR"},
        {"TWICE", {{"&name", "%s %d %%"}}, "%s %d %% and %s %d %%"},
    };
    for (const auto& c : cases) EXPECT_EQ(getFormatedString(c.key, c.with), c.text) << c.key;

    EXPECT_EQ(getString("GREETING"), "Hello, Commander");
    EXPECT_EQ(getString("GREETING", true), "HELLO, COMMANDER");
    EXPECT_EQ(getString("MISSING_KEY"), "ERROR");
    EXPECT_EQ(getString("MISSING_KEY", true), "ERROR");
    // The same rule for the plain replacement: the dashes just inserted are not matched again.
    EXPECT_EQ(replaceStrings("a-b-c", "-", "--"), "a--b--c");
    // Characters outside the given list are dropped without a substitute, here the space, the
    // exclamation mark and the question mark.
    EXPECT_EQ(checkForValidSymbols("Star Base_42!?", "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_"),
              "StarBase_42");
}

TEST_F(UIToolsTest, TypedNumbersReadOnlyWhenWholeAndInRange) {
    // The whole string has to be a number: a leading space, a plus sign, a fraction or a lone
    // minus gives nothing, while leading zeros are accepted. Both ends of the int range are
    // covered, and one above the top is refused instead of wrapping. The lowest value is written
    // as a subtraction because 2147483648 does not fit an int before the minus is applied.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"12", 12},          {"-3", -3},           {"007", 7},           {"", std::nullopt},
        {"1.5", std::nullopt}, {"abc", std::nullopt}, {"99999999999", std::nullopt}, {"+4", std::nullopt},
        {"-", std::nullopt},  {" 5", std::nullopt},  {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(readsAsNumber(text), value) << '"' << text << '"';
}

TEST_F(UIToolsTest, CountersRunTowardsTheirTarget) {
    // The step depends on the distance left: 1 below 20, 10 from 20, 100 from 200, then 1000,
    // 10,000 and so on from the matching power of ten, up to 1,000,000 at most. It works downwards
    // as well, so 250 towards 240 gives 249.
    const std::tuple<double, double, double> cases[] = {
        {0, 5, 1},          {0, 19, 1},          {0, 20, 10},       {0, 199, 10},          {0, 200, 100},
        {0, 999, 100},      {0, 1000, 1000},     {0, 9999, 1000},   {0, 10000, 10000},     {0, 100000, 100000},
        {0, 1000000, 1000000}, {0, 50000000, 1000000}, {1000, 0, 0}, {5, 0, 4},            {250, 240, 249},
    };
    for (auto [shown, target, next] : cases) EXPECT_EQ(animCounter(shown, target), next) << shown << " -> " << target;

    // a large change runs down in ever smaller steps and lands on the target
    double shown = 0;
    int steps = 0;
    // The limit of 100 keeps a counter that never lands from hanging the test. From 0 to 12345 it
    // takes one step of 10,000, two of 1000, two of 100, thirteen of 10 and fifteen of 1, 33 in
    // all. Comparing doubles exactly works here because the values are whole numbers.
    while (shown != 12345 && steps < 100) {
        shown = animCounter(shown, 12345);
        ++steps;
    }
    EXPECT_EQ(shown, 12345);
    EXPECT_LT(steps, 40);
}

TEST_F(UIToolsTest, WholePercentsOfAShareAreCutNotLostToRounding) {
    struct Case {
        double part, whole, percent;
    };
    // The result is cut, so 2 of 3 gives 66, and it may exceed 100. Cutting alone is not enough:
    // 1450 / 5000 * 100 comes out in doubles as 28.999999999999996 and would give 28. A whole of
    // zero or less gives 0 instead of a division.
    const Case cases[] = {
        // exact
        {0, 5000, 0}, {1250, 5000, 25}, {5000, 5000, 100}, {6000, 5000, 120}, {1, 3, 33}, {2, 3, 66},
        // a division first lands a hair below the whole number
        {1450, 5000, 29}, {57, 100, 57}, {360, 3600, 10}, {27, 60, 45}, {570, 1000, 57}, {2900, 5000, 58},
        {29, 100, 29}, {0.29, 1, 29},
        // nothing to measure by
        {100, 0, 0}, {100, -5, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(wholePercent(c.part, c.whole), c.percent) << c.part << " of " << c.whole;
}

TEST_F(UIToolsTest, PackedColours) {
    struct Case {
        int r, g, b;
        host::Color packed;
    };
    // The packed value holds alpha, red, green and blue from the top byte down, with alpha at FF,
    // so pure red is 0xFFFF0000 and black is 0xFF000000.
    const Case cases[] = {
        {255, 0, 0, 0xFFFF0000},       {0, 0, 0, 0xFF000000},         {255, 255, 255, Color::White},
        {178, 178, 178, Color::Gray},  {42, 255, 21, Color::BarGreen}, {103, 232, 255, Color::BarBlues},
        {255, 203, 109, Color::BarBrown}, {0, 150, 255, Color::BarBlue}, {255, 195, 22, Color::BarYellow},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(getColor(c.r, c.g, c.b), c.packed);
        EXPECT_EQ(getColorRGB(c.r, c.g, c.b), c.packed);
        // The fourth argument leaves no trace in the result: with 10 the colour is still packed
        // with alpha FF.
        EXPECT_EQ(getColorRGBA(c.r, c.g, c.b, 10), c.packed);
    }
}

// A highlight over the knob goes where the host says the knob's centre is, at any percent.
TEST_F(UIToolsTest, TheKnobsPositionIsTheHostsAtTheSlidersPercent) {
    auto root = createPopupRoot("Root", 0, {400, 300});
    root->addChild(createSlider("Slider", SliderType::HORZ, "knob.png", "track.png", "", "", 2, {200, 20}, {1, 1}, {1, 1},
                                {0, 0}, true));
    // The slider is 200 wide and 20 high, so the knob's centre runs from 0 to 200 at a height of
    // 10. At 37.5 percent that is 75, which shows that a fraction of a percent is kept.
    EXPECT_EQ(getSliderPosition(root, "Slider"), (Vec2{0, 10}));
    setSliderPercent(root, "Slider", 37.5);
    EXPECT_EQ(getSliderPosition(root, "Slider"), (Vec2{75, 10}));
    setSliderPercent(root, "Slider", 100);
    EXPECT_EQ(getSliderPosition(root, "Slider"), (Vec2{200, 10}));
    // An unknown name gives the origin, which cannot be told from a real position by its value
    // alone.
    EXPECT_EQ(getSliderPosition(root, "Nothing"), (Vec2{0, 0}));
}

// Rows disabled and removed, list after list, leave no words behind: the table keeps about what lives,
// and a block's release still gives each live element its own last word.
TEST_F(UIToolsTest, DisabledStatesGoWithTheirElements) {
    auto root = createPopupRoot("Root", 0, {400, 300});
    auto kept = createButton("Kept", "btn.png", 2, {50, 50}, {0, 0}, {0, 0}, {0, 0});
    root->addChild(kept);
    // Set before the many rows come and go, so this entry has to survive whatever clears theirs
    // away.
    setDisabled(kept, true);
    // 20 lists of 500 make 10,000 rows, each with a state recorded, half of them disabled and half
    // enabled. If the entries stayed behind, the table would be far above the bound checked after
    // the loop.
    for (int list = 0; list < 20; ++list) {
        for (int i = 0; i < 500; ++i) {
            auto row = createButton("Row", "btn.png", 2, {50, 50}, {0, 0}, {0, 0}, {0, 0});
            root->addChild(row);
            setDisabled(row, i % 2 == 0);
            sim.ui.remove(row);
        }
    }
    // A bound and not an exact count, so a few entries of removed rows may still be there.
    EXPECT_LT(sim.game().state<State>().disabledStates.entries.size(), 128u);
    blockInput(root);
    releaseInput(root);
    // The button was disabled before the block and stays so after the release, while the root,
    // which was not disabled on its own account, is free again.
    EXPECT_TRUE(sim::asSim(kept)->disabled);
    EXPECT_FALSE(sim::asSim(root)->disabled);
}

} // namespace
