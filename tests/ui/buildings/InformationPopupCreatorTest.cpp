// The information popup layout as the host's element tree holds it: the paths each flag adds and removes,
// the split mark of a parameter bar, the defence statistics and the troop tabs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/SimAssets.h"
#include "sim/SimUI.h"
#include "support/SimFixture.h"
#include "ui/buildings/InformationPopupCreator.h"
#include "uikit/AssistPanel.h"
#include "uikit/UIBuffer.h"

using namespace starbase;

namespace {

namespace IPC = InformationPopupCreator;

// Runs the creator without any popup or page around it: each test builds a detached element tree,
// looks elements up by dotted path and compares them with fixed figures. The members of the host
// that matter here are the localized words and the picture sizes, both filled in SetUp before a
// tree is built.
class InformationPopupCreatorTest : public SimTest {
protected:
    // The words are those the defence statistics tests expect back, and the two picture sizes are
    // what the bar figures rest on.
    void SetUp() override {
        // Only the first entry spells out std::pair; the braces after it take their type from it,
        // so an entry put in front has to name the type itself.
        for (auto [key, text] : {std::pair{"GROUND", "Ground"}, {"AIR", "Air"}, {"DAMAGE_TYPE_SINGLE", "Single"},
                                 {"DAMAGE_TYPE_MASSIVE", "Massive"}, {"ATTACK_RANGE", "Range"}, {"UPGRADE", "Upgrade"}})
            sim.localization.set(0, key, text);
        // The bars are 6 px smaller than this background in both directions, which gives the 294
        // by 24 expected below and the 147 px at which a half-full bar ends.
        sim.materials.pictureSizes["popup_elem_info_bar_bg.png"] = {300, 30};
        sim.materials.pictureSizes["popup_elem_info_small_bar_bg.png"] = {180, 30};
    }
    // Keeps every root it built alive for the test, as a popup would.
    sim::SimElementPtr create(bool smallBars, bool warning, bool defence, const std::string& name = "TestInfo") {
        // The flags go to Create in the order small bars, warning, defence, so create(false, true,
        // false) is the warning layout and create(false, false, true) the defence one.
        auto root = sim::asSim(IPC::Create(name, smallBars, warning, defence));
        roots_.push_back(root);
        return root;
    }
    // Gives null for a path that is not in the tree, which the presence checks rely on. Most other
    // uses dereference the result at once, so they need a path the chosen flags really build.
    static sim::SimElementPtr at(const sim::SimElementPtr& root, const std::string& path) {
        return sim::asSim(root->getChildByPath(path));
    }
    // Keeps the order of the children, so comparing the result checks the order of a list as well
    // as its content.
    static std::vector<std::string> childNames(const sim::SimElementPtr& e) {
        std::vector<std::string> out;
        for (const auto& c : e->children) out.push_back(c->name);
        return out;
    }

private:
    std::vector<sim::SimElementPtr> roots_;
};

TEST_F(InformationPopupCreatorTest, EachFlagAddsAndRemovesItsPaths) {
    // These paths must be there whatever the flags. Each lookup walks through the containers on
    // the way, so a renamed or moved container fails the check too.
    const std::vector<std::string> always = {
        "Head.HeadText", "CloseButton", "Body.AssistScaledBg.AssistPanel", "Body.AssistScaledBg.AssistText",
        "Body.ImageScaledBg.Text", "Body.ParamScaledBg.CaptionText", "Body.ParamScaledBg.Container1.BarBgImage.Text",
        "Body.ParamScaledBg.Container2.BarBgImage.SplitImage", "Body.ParamScaledBg.UpgradeText"};
    // The defence flag takes these away: the plain picture gives way to the statistics, and the
    // third parameter row goes.
    const std::vector<std::string> plain = {"Body.ImageScaledBg.FonImage", "Body.ImageScaledBg.Image",
                                            "Body.ParamScaledBg.Container3.BarBgImage.ShadowBar"};
    // The warning flag takes these away and puts the warning text of the next list in their place.
    const std::vector<std::string> upgrade = {"Body.ParamScaledBg.TimeBg.AlignContainer.IconImage",
                                              "Body.ParamScaledBg.ResourceBg.AlignContainer.IconTitan",
                                              "Body.ParamScaledBg.ResourceBg.AlignContainer.IconEnergy",
                                              "Body.ParamScaledBg.UpgradeButton.AddImage",
                                              "Body.ParamScaledBg.UpgradeButton.ButtonText"};
    const std::vector<std::string> warningOnly = {"Body.ParamScaledBg.WarningContainer.WarningText"};
    const std::vector<std::string> defenceOnly = {"Body.DefImageScaledBg.DefImage", "Body.ImageScaledBg.StatsContainer"};
    struct Case {
        const char* what;
        bool smallBars, warning, defence;
    };
    // Each flag is tried alone, so a path that hangs on the wrong flag shows up, and then all
    // together. With all three set, the plain and upgrade paths are both gone while the warning
    // and defence paths are both there.
    for (const Case& c : {Case{"no flags", false, false, false}, Case{"warning", false, true, false},
                          Case{"defence layout", false, false, true}, Case{"small bars", true, false, false},
                          Case{"all three", true, true, true}}) {
        auto root = create(c.smallBars, c.warning, c.defence);
        // Compares presence with the expected value instead of only looking for missing paths, so
        // an element left over in a layout that should not have it fails as well.
        auto expect = [&](const std::vector<std::string>& paths, bool present) {
            for (const auto& p : paths) EXPECT_EQ(at(root, p) != nullptr, present) << c.what << ": " << p;
        };
        expect(always, true);
        expect(plain, !c.defence);
        expect(upgrade, !c.warning);
        expect(warningOnly, c.warning);
        expect(defenceOnly, c.defence);
        // The defence layout gives up 235 px of this box, slightly more than the 230 px width of
        // DefImageScaledBg, which only that layout has.
        EXPECT_EQ(at(root, "Body.AssistScaledBg")->size.x, c.defence ? 685 : 920) << c.what;
    }
}

TEST_F(InformationPopupCreatorTest, TheTreeHasItsSizesPicturesAndPlaceholders) {
    auto root = create(false, false, false);
    EXPECT_EQ(root->name, "TestInfo");
    EXPECT_EQ(root->size, IPC::RootSize);
    EXPECT_EQ(root->layer, 1);
    // The parent link is weak, so it is locked to test it; a fresh tree must have none until a
    // caller attaches it.
    EXPECT_FALSE(root->parent.lock()) << "detached";
    EXPECT_EQ(at(root, "Head")->size, Vec2(895, 86));
    EXPECT_EQ(at(root, "CloseButton")->size, Vec2(127, 67));
    EXPECT_EQ(at(root, "CloseButton")->buttonPart->pictures.at(ButtonState::PRESSED).picture, "popup_close_btn_select.png");
    EXPECT_EQ(at(root, "Body")->size, Vec2(960, 573));
    EXPECT_EQ(at(root, "Head.HeadText")->textPart->color, 0xFF132651u);
    EXPECT_EQ(at(root, "Body.ParamScaledBg.UpgradeButton")->size, Vec2(236, 74));
    EXPECT_EQ(at(root, "Body.ParamScaledBg.UpgradeButton")->buttonPart->pictures.at(ButtonState::NORMAL).picture,
              "popup_elem_btn_471_green.png");
    EXPECT_EQ(at(root, "Body.ParamScaledBg.UpgradeButton.ButtonText")->textPart->text, "UPGRADE");
    EXPECT_EQ(at(root, "Body.ParamScaledBg.TimeBg")->size, Vec2(151, 33));
    // Both resource icons are built but start hidden. The flag test above sees them as present, so
    // their visibility needs a check of its own.
    EXPECT_FALSE(at(root, "Body.ParamScaledBg.ResourceBg.AlignContainer.IconTitan")->visible);
    EXPECT_FALSE(at(root, "Body.ParamScaledBg.ResourceBg.AlignContainer.IconEnergy")->visible);
    // rows 1 to 3 at 80, 125 and 170 px, their bars 6 px inside their background, at 50 and 25 to start
    const double middles[] = {80, 125, 170};
    for (int i = 0; i < 3; ++i) {
        // Row names count from 1 while the table of heights counts from 0: index 2 is Container3
        // at 170 px.
        const std::string row = "Body.ParamScaledBg.Container" + std::to_string(i + 1);
        EXPECT_EQ(at(root, row)->position.y, middles[i]) << row;
        EXPECT_EQ(at(root, row + ".BarBgImage.Bar")->size, Vec2(294, 24)) << row;
        EXPECT_EQ(at(root, row + ".BarBgImage.ShadowBar")->barPart->progress, 50) << row;
        EXPECT_EQ(at(root, row + ".BarBgImage.ShadowBar")->alpha, 0.5) << row;
        EXPECT_EQ(at(root, row + ".BarBgImage.Bar")->barPart->progress, 25) << row;
        EXPECT_EQ(at(root, row + ".BarBgImage.Text")->textPart->text, "#0/0") << row;
    }
    EXPECT_EQ(at(root, "Body.ParamScaledBg.UpgradeText")->textPart->text, "#upgrade_text");
}

TEST_F(InformationPopupCreatorTest, SmallBarsShortenRowsTwoAndThreeOnly) {
    auto root = create(true, false, false);
    // The first row must look as it does without the flag, with the wide background at x 0 and the
    // wide bar picture.
    auto row1 = at(root, "Body.ParamScaledBg.Container1.BarBgImage");
    EXPECT_EQ(row1->imagePart->picture, "popup_elem_info_bar_bg.png");
    EXPECT_EQ(row1->position.x, 0);
    EXPECT_EQ(at(root, "Body.ParamScaledBg.Container1.BarBgImage.Bar")->barPart->picture, "popup_elem_info_bar.png");
    for (const char* row : {"Body.ParamScaledBg.Container2", "Body.ParamScaledBg.Container3"}) {
        auto background = at(root, std::string(row) + ".BarBgImage");
        EXPECT_EQ(background->imagePart->picture, "popup_elem_info_small_bar_bg.png") << row;
        EXPECT_EQ(background->position.x, -121) << row;
        // Both bars have to change picture together with their background, or the pale bar would
        // stick out of the shorter row.
        for (const char* bar : {".BarBgImage.Bar", ".BarBgImage.ShadowBar"})
            EXPECT_EQ(at(root, std::string(row) + bar)->barPart->picture, "popup_elem_info_small_bar.png") << row << bar;
        // The split mark keeps its one picture for both bar lengths; only the backgrounds and the
        // two bars change.
        EXPECT_EQ(at(root, std::string(row) + ".BarBgImage.SplitImage")->imagePart->picture, "popup_elem_info_bar_split.png");
    }
}

TEST_F(InformationPopupCreatorTest, TheDefenceListHoldsRangeDamageTypeAndAreaTopToBottom) {
    auto root = create(false, false, true);
    auto list = at(root, "Body.ImageScaledBg.StatsContainer");
    EXPECT_EQ(childNames(list), (std::vector<std::string>{"range", "dmgType", "dmgArea"}));
    // The list is derived from the box it stands in, 10 px narrower, so resizing the box does not
    // break this check.
    EXPECT_EQ(list->size.x, at(root, "Body.ImageScaledBg")->size.x - 10);
    EXPECT_EQ(list->position.y, 50);
    // The entries stand at 0, 30 and 60 px, and y grows downwards, so child order is also reading
    // order.
    for (std::size_t k = 0; k < list->children.size(); ++k) EXPECT_EQ(list->children[k]->position.y, 30.0 * static_cast<double>(k));
    EXPECT_EQ(at(list, "range.Caption")->textPart->text, "Range");
    EXPECT_EQ(at(list, "range.Value")->textPart->text, "#0");
    EXPECT_EQ(at(root, "Body.DefImageScaledBg")->size, Vec2(230, 230));
}

TEST_F(InformationPopupCreatorTest, TwoBuildsUnderOneNameLeaveTheSecondFigureRegistered) {
    auto first = create(false, false, false, "SharedInfo");
    auto second = create(false, false, true, "SharedInfo");
    // The assist panel registry is keyed by the popup's name, so two trees built under one name
    // compete for a single entry.
    const auto& panels = sim.game().state<AssistPanel::State>().Array;
    // Has to stop the test on failure, since the lookups below throw when the name is not
    // registered.
    ASSERT_EQ(panels.count("SharedInfo"), 1u);
    // The first tree is still alive in roots_ at this point, so the entry points at the second
    // because the later build replaced it, not because the first was destroyed.
    EXPECT_EQ(panels.at("SharedInfo").panel, at(second, "Body.AssistScaledBg.AssistPanel"));
    EXPECT_NE(panels.at("SharedInfo").panel, at(first, "Body.AssistScaledBg.AssistPanel"));
}

// --- the split mark ---------------------------------------------------------------------------------

TEST_F(InformationPopupCreatorTest, TheSplitMarkStandsWhereTheBarEndsWhileTheSharesDiffer) {
    auto root = create(false, false, false);
    const std::string row = "Body.ParamScaledBg.Container1";
    auto bar = at(root, row + ".BarBgImage.Bar");
    // Taken from the tree, so the expected mark positions are offsets from the bar's left edge: a
    // bar of 294 px at 50 ends at 3 + 147 = 150, and at 10 it ends at 3 + 29.4 = 32.4.
    const double left = bar->getPositionByAnchor(0, 0).x; // 3: the bar is 6 px narrower than its background
    struct Case {
        double shadow, bar;
        bool shown;
        double markX;
    };
    for (const Case& c : {Case{70, 50, true, left + 147}, Case{50, 50, false, 0}, Case{40, 0, false, 0},
                          Case{30, 50, true, left + 147}, Case{100, 10, true, left + 29.4}}) {
        // One call sets both shares and decides on the mark. The mark is hidden when the shares
        // are equal and also when the bar is empty, as with 40 and 0. Hidden cases stand between
        // shown ones, so the mark must be switched on again as well as off.
        IPC::setBarProgress(root, row, c.shadow, c.bar);
        EXPECT_EQ(at(root, row + ".BarBgImage.ShadowBar")->barPart->progress, c.shadow);
        EXPECT_EQ(bar->barPart->progress, c.bar);
        auto mark = at(root, row + ".BarBgImage.SplitImage");
        EXPECT_EQ(mark->visible, c.shown) << c.shadow << "/" << c.bar;
        // A hidden mark has no expected place, so the position checks are skipped and the 0 in
        // those cases means nothing.
        if (!c.shown) continue;
        // Anchor 0 is the near edge and 1 the middle, so the mark is centred on the end of the
        // bar. It follows the bar and not the shadow, also when the shadow is the shorter one, as
        // with 30 and 50. The tolerance is there because 29.4 has no exact double.
        EXPECT_NEAR(mark->getPositionByAnchor(1, 1).x, c.markX, 1e-9) << c.shadow << "/" << c.bar;
        EXPECT_EQ(mark->getPositionByAnchor(1, 1).y, at(root, row + ".BarBgImage")->size.y / 2) << "vertically centred";
    }
    // Pins the edge itself, because the loop only compares positions relative to it.
    EXPECT_EQ(left, 3);
}

TEST_F(InformationPopupCreatorTest, ARowWithoutShadowOrMarkSetsItsBarAlone) {
    auto root = create(false, false, false);
    const std::string row = "Body.ParamScaledBg.Container1";
    auto background = at(root, row + ".BarBgImage");
    // The shadow and the mark are optional parts of a row. With them gone, shares of 80 and 40,
    // which would otherwise show the mark, must still reach the remaining bar.
    for (const char* part : {"ShadowBar", "SplitImage"}) background->removeChild(background->getChild(part));
    IPC::setBarProgress(root, row, 80, 40);
    IPC::setBarColor(root, row, 0xFF112233);
    EXPECT_EQ(at(root, row + ".BarBgImage.Bar")->barPart->progress, 40);
    EXPECT_EQ(at(root, row + ".BarBgImage.Bar")->barPart->color, 0xFF112233u);
    // and a row or box that is not there changes nothing
    IPC::setBarProgress(root, "Body.ParamScaledBg.Container9", 80, 40);
    IPC::setBarColor(root, "Body.ParamScaledBg.Container9", 0xFF112233);
    // A tree built with the warning flag has no time box, so this call must pass without effect;
    // the next one, on the full tree, shows that the same path does write where the box exists.
    IPC::updateAligmentContainer(create(false, true, false), IPC::TimeAlign, "1h");
    IPC::updateAligmentContainer(root, IPC::TimeAlign, "1h");
    EXPECT_EQ(at(root, "Body.ParamScaledBg.TimeBg.AlignContainer.Text")->textPart->text, "1h");
}

// --- the defence statistics ---------------------------------------------------------------------------

TEST_F(InformationPopupCreatorTest, DefenceStatisticsShowTheRangeAndTheWordsOfEachType) {
    auto list = sim::asSim(IPC::createDefenceStats({290, 298}));
    struct Case {
        int damageType, targetType;
        const char* type;
        const char* area;
    };
    for (const Case& c : {Case{0, 0, "Single", "Ground"}, Case{1, 1, "Massive", "Air"}, Case{0, 2, "Single", "Ground/Air"},
                          Case{1, 3, "Massive", ""}, Case{2, -1, "", ""}}) {
        // All cases write to the same list, so an unknown type must clear what stood there. Target
        // type 3 follows "Ground/Air" and has to leave an empty text, and damage type 2 has to
        // wipe "Massive". A target type of -1 must likewise give an empty text.
        IPC::updateDefenceStats(list, 45.5, c.damageType, c.targetType);
        EXPECT_EQ(at(list, "range.Value")->textPart->text, "45.5");
        EXPECT_EQ(at(list, "dmgType.Value")->textPart->text, c.type) << c.damageType;
        EXPECT_EQ(at(list, "dmgArea.Value")->textPart->text, c.area) << c.targetType;
    }
    // The range is written plainly: 45.5 keeps its fraction and 1500 gets no separator, unlike the
    // troop count of the command centre popup.
    IPC::updateDefenceStats(list, 1500, 0, 0);
    EXPECT_EQ(at(list, "range.Value")->textPart->text, "1500") << "no digit groups";
    // A missing list is accepted and ignored, so a caller may pass on the result of a failed
    // lookup.
    IPC::updateDefenceStats(nullptr, 1, 0, 0);
}

TEST_F(InformationPopupCreatorTest, TheTroopListHoldsEveryEntryInTableOrder) {
    auto list = sim::asSim(IPC::createTroopsStats({300, 298}));
    std::vector<std::string> tags;
    // The expected names are read from the same table the creator uses, so this checks the order
    // and completeness of the list, and the count below pins the length of the table.
    for (const auto& entry : UIBuffer::load().BufferTroopsStatsName) tags.push_back(entry.tag);
    EXPECT_EQ(childNames(list), tags);
    EXPECT_EQ(tags.size(), 7u);
    // The seventh entry stands at 6 * 30 = 180 px; as each row is also 30 px high, the rows touch
    // without gaps.
    EXPECT_EQ(list->children.back()->position.y, 180);
    EXPECT_EQ(list->children.back()->size, Vec2(280, 30));
}

// --- the troop tabs -----------------------------------------------------------------------------------

TEST_F(InformationPopupCreatorTest, TabsStand200PxApartCentredAsAGroup) {
    // Building level 2 against a needed level of 1 makes this an unlocked tab, though only names
    // and positions are looked at here.
    const IPC::TroopTabRecord unit{.maxLevel = 3, .curLevel = 1, .buildingCurLevel = 2, .buildingNeedLevel = 1,
                                   .texName = "icon_space_marine.png"};
    struct Case {
        std::size_t n;
        std::vector<double> xs;
    };
    // The first tab stands at -100 * (n - 1) and each next one 200 px further right. Four tabs
    // therefore begin at -300 and end at 300, and an odd count puts its middle tab at 0.
    for (const Case& c : {Case{1, {0}}, Case{2, {-100, 100}}, Case{3, {-200, 0, 200}}, Case{4, {-300, -100, 100, 300}}}) {
        auto tabs = sim::asSim(IPC::createTroopsTabButtons({800, 200}, std::vector<IPC::TroopTabRecord>(c.n, unit)));
        EXPECT_EQ(tabs->name, "TabContainer");
        EXPECT_EQ(tabs->position.y, 5);
        // Guards the indexing below: with fewer children than expected the loop would run past the
        // end.
        ASSERT_EQ(tabs->children.size(), c.n);
        for (std::size_t i = 0; i < c.n; ++i) {
            EXPECT_EQ(tabs->children[i]->name, "Tab_" + std::to_string(i + 1));
            EXPECT_EQ(tabs->children[i]->position.x, c.xs[i]) << c.n << " tabs, tab " << i + 1;
        }
    }
}

TEST_F(InformationPopupCreatorTest, ATabIsUnlockedFromItsLevelWithItsStars) {
    // Twice as wide as high, so the 120 by 60 expected below shows that the picture is scaled by
    // 0.6 with its proportions kept.
    sim.materials.pictureSizes["icon_unit.png"] = {200, 100};
    struct Case {
        const char* what;
        int maxLevel, curLevel, buildingLevel, needLevel;
        bool unlocked;
        std::vector<double> slots; // x of each star slot
        std::size_t stars;
    };
    // A tab is unlocked when the building's level is at least the needed one. It then gets one
    // slot for each level up to maxLevel and a star for each researched level, capped at the
    // slots: 5 researched of 2 gives 2 stars. Slots are 29 px apart and centred, with the odd half
    // pixel going right: four would start at -43.5 and start at -43. A locked tab shows no slots,
    // even with levels researched.
    const Case cases[] = {
        {"locked", 4, 2, 2, 3, false, {}, 0},
        {"equal levels unlock", 4, 2, 3, 3, true, {-43, -14, 15, 44}, 2},
        {"no star slots", 0, 0, 3, 1, true, {}, 0},
        {"more researched than slots", 2, 5, 3, 1, true, {-14, 15}, 2},
        {"one slot", 1, 0, 3, 1, true, {0}, 0},
    };
    for (const Case& c : cases) {
        const IPC::TroopTabRecord record{.id = 1, .name = "unit", .maxLevel = c.maxLevel, .curLevel = c.curLevel,
                                         .buildingCurLevel = c.buildingLevel, .buildingNeedLevel = c.needLevel,
                                         .texName = "icon_unit.png"};
        // The number in the tab's name is the position passed here and not the record's id, so 7
        // is chosen to differ from the id of 1.
        auto tab = sim::asSim(IPC::createTroopsTabButton(7, record));
        EXPECT_EQ(tab->name, "Tab_7") << c.what;
        EXPECT_EQ(tab->size, Vec2(185, 195)) << c.what;
        auto button = at(tab, "UnitEnableButton");
        EXPECT_EQ(button->size, Vec2(195, 175)) << c.what;
        EXPECT_TRUE(at(tab, "UnitEnableButton.AddImage")) << c.what;
        EXPECT_EQ(button->buttonPart->pictures.at(ButtonState::NORMAL).picture,
                  c.unlocked ? "popup_elem_hire_troops_unit_blue.png" : "popup_elem_hire_troops_unit_gray.png")
            << c.what;
        auto select = at(tab, "UnitEnableButton.SelectImage");
        // The selection frame is built with the tab but stays hidden until the tab is chosen; its
        // picture already depends on the lock.
        EXPECT_FALSE(select->visible) << c.what;
        EXPECT_EQ(select->imagePart->picture,
                  c.unlocked ? "popup_elem_hire_troops_unit_green.png" : "popup_elem_hire_troops_unit_gray.png")
            << c.what;
        auto picture = at(tab, "UnitEnableButton.UnitImage");
        EXPECT_EQ(picture->size, Vec2(120, 60)) << c.what;
        EXPECT_EQ(picture->alpha, c.unlocked ? 1 : 0.6) << c.what;
        std::vector<double> slots;
        std::size_t stars = 0;
        for (const auto& child : tab->children) {
            // Searching backwards from position 0 can only match at the very start, so this is a
            // prefix test that leaves out the tab's other children.
            if (child->name.rfind("StarBgImage_", 0) != 0) continue;
            // The slot has not been added yet, so the size plus one is its number counted from 1.
            EXPECT_EQ(child->name, "StarBgImage_" + std::to_string(slots.size() + 1)) << c.what;
            slots.push_back(child->position.x);
            // Adds 1 when the slot holds a star, as the comparison converts to 0 or 1.
            stars += child->getChild("StarImage") != nullptr;
        }
        EXPECT_EQ(slots, c.slots) << c.what;
        EXPECT_EQ(stars, c.stars) << c.what;
    }
}

} // namespace
