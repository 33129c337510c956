/*
 * Checks the simulated host's texts, language pictures and atlas counts. The game's host
 * interfaces and the fixture's own objects reach the same state, so a test can set or inspect on
 * one side what it calls on the other.
 */
#include <gtest/gtest.h>

#include "sim/Journal.h"
#include "sim/SimAssets.h"
#include "support/SimFixture.h"

namespace {

using SimAssetsTest = SimTest;

TEST_F(SimAssetsTest, LocalisationFallsBackToTheDefault) {
    auto& loc = *sim.game().host.localization;
    sim.localization.set(0, "HUD_ATTACK", "Attack");
    sim.localization.set(1, "HUD_ATTACK", "Atakovat");
    // Language 0 is in force until the field is changed, and the change takes effect at the next
    // lookup.
    EXPECT_EQ(loc.localization_getString("HUD_ATTACK", "ERROR"), "Attack");
    EXPECT_EQ(loc.localization_getString("NO_SUCH_KEY", "ERROR"), "ERROR");
    sim.localization.language = 1;
    EXPECT_EQ(loc.localization_getString("HUD_ATTACK", "ERROR"), "Atakovat");
    // The journal line ends after the key, so the default text is not part of it.
    EXPECT_TRUE(sim.journal.contains(R"(localization_getString("NO_SUCH_KEY"))"));
}

TEST_F(SimAssetsTest, LanguagePictures) {
    auto& loc = sim.localization;
    EXPECT_EQ(loc.localization_resolveName("btn_buy_lng.png"), "btn_buy_en.png");
    EXPECT_EQ(loc.localization_resolveName("btn_buy.png"), "btn_buy.png");
    sim.localization.language = 1;
    EXPECT_EQ(loc.localization_resolveName("title_lng"), "title_ru");
}

TEST_F(SimAssetsTest, AtlasLoadsAreCounted) {
    expectHostErrors(); // it checks the host's refusals itself
    auto& mat = *sim.game().host.material;
    mat.loadAtlas("hud_0", "textures/ui");
    mat.loadAtlas("hud_0", "textures/ui");
    mat.unloadAtlas("hud_0", "textures/ui");
    // Two loads less one release leave 1 held, while loads() keeps the running total of 2.
    EXPECT_EQ(sim.materials.count("hud_0"), 1);
    EXPECT_EQ(sim.materials.loads("hud_0"), 2);
    mat.unloadAtlas("hud_0");
    EXPECT_TRUE(sim.journal.errors().empty());

    mat.unloadAtlas("hud_0");
    mat.unloadAtlas("popup_0");
    EXPECT_EQ(sim.journal.count("error: Material.unloadAtlas"), 2u);
    EXPECT_EQ(sim.materials.count("hud_0"), 0);
    mat.loadAtlas("hud_0", "textures/ui");
    EXPECT_EQ(sim.materials.count("hud_0"), 1) << "a release below zero is not banked";
}

} // namespace
