// The own-base page's part of the profile: the building kinds new in the shop and the sound switches,
// handed back by the host after the page's build and saved to a property-list file.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "sim/SimPlist.h"
#include "sim/SimSaving.h"
#include "sim/SimSound.h"
#include "ui/pages/GuestHUD.h"
#include "ui/pages/HUD.h"
#include "ui/pages/HUDFixture.h"
#include "uikit/UIBuffer.h"

using namespace starbase;

namespace {

// Each test fills the simulated host's stored profile or leaves it empty, opens the own-base page,
// and compares the shop's lists of new kinds or the file written by a save.
class ProfileTest : public HUDTest {
protected:
    // The process id and the test name keep test processes running at the same time from
    // overwriting each other's file.
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("starbase_profile_" + std::to_string(::getpid()) + "_" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".plist");
    void TearDown() override {
        // Removing a file that was never written is not an error, so tests that save nothing need
        // no special case.
        std::filesystem::remove(file);
        HUDTest::TearDown();
    }

    // Returns a reference into the shop's live data, so a test can replace or clear a list to
    // imitate what the shop has already shown. An unknown category throws.
    std::vector<std::string>& listed(int category) { return UIBuffer::load().BufferShopType.info.at(category).countNew; }
    // A missing badge and an invisible one both read as "hidden"; otherwise the result is the
    // number shown on it.
    std::string shopBadge() const {
        auto badge = el("Screen.LeftButtonsGroup.ButtonBottom.NewBannerImage");
        return badge && badge->visible ? text("Screen.LeftButtonsGroup.ButtonBottom.NewBannerImage.NewText") : "hidden";
    }
    // A stored profile whose kinds are given as (kind, isAccess, isView); the others are missing.
    struct Kind {
        const char* name;
        bool isAccess, isView;
    };
    // Call this before opening the page, since the host hands the profile back after the build.
    // Without volumes the settings group is left out entirely, which is different from storing
    // zeros. The pair holds sfx first, then music.
    void store(const std::vector<Kind>& kinds, std::optional<std::pair<int, int>> volumes = std::nullopt) {
        auto root = sim::SimPlistElem::makeDict();
        auto access = root->addDict("BuildingAccess");
        for (const auto& k : kinds) {
            auto e = access->addDict(k.name);
            e->addBool("isAccess", k.isAccess);
            e->addBool("isView", k.isView);
        }
        if (volumes) {
            auto settings = root->addDict("settings");
            settings->addInt("sfx_volume", volumes->first);
            settings->addInt("music_volume", volumes->second);
        }
        sim.state.storedProfile = root;
    }
    // An unreadable file also gives false, so an expected false proves something only next to a
    // check that the file was loaded or that another flag is true.
    bool saved(const std::string& kind, const char* flag) {
        auto root = sim::SimPlistElem::loadFile(file.string());
        return root && root->child("BuildingAccess")->child(kind)->child(flag)->getBool();
    }
};

TEST_F(ProfileTest, AFirstStartMarksEveryAvailableListedKindNewAndNoneAboveTheHeadquarters) {
    openAndShow();
    EXPECT_TRUE(sim.journal.contains("log:  --- not isValid()"));
    EXPECT_EQ(listed(3), (std::vector<std::string>{"dron_pod", "titan_mine", "energy_generator", "titan_storage", "energy_storage"}));
    EXPECT_EQ(listed(4), (std::vector<std::string>{"star_port", "academy"}));
    EXPECT_EQ(listed(5), std::vector<std::string>{"gattling_tower"});
    // The badge adds up the three lists: 5 + 2 + 1 = 8.
    EXPECT_EQ(shopBadge(), "8");

    // the next opening hands the profile back again: each kind still counts once
    openAndShow();
    EXPECT_EQ(listed(3).size(), 5u);
    EXPECT_EQ(shopBadge(), "8");
}

TEST_F(ProfileTest, AKindSavedWhileNewLoadsNewAgainAndOneSeenDoesNot) {
    sim.state.headquartersLevel = 2;
    // Each entry covers one combination. titan_mine was available and unseen, so it is new;
    // dron_pod was seen, so it drops out. academy was not available when saved but is now, so it
    // is new. wall was seen, and tesla_tower was available neither then nor now. command_center is
    // unseen but appears in none of the lists.
    store({{"titan_mine", true, false}, {"dron_pod", true, true}, {"academy", false, false}, {"wall", false, true},
           {"tesla_tower", false, false}, {"command_center", true, false}});
    openAndShow();
    // available now or then, and not seen; a kind missing from the profile reads as not seen
    EXPECT_EQ(listed(3), (std::vector<std::string>{"titan_mine", "energy_generator", "titan_storage", "energy_storage"}));
    EXPECT_EQ(listed(4), (std::vector<std::string>{"star_port", "academy"}));
    EXPECT_EQ(listed(5), (std::vector<std::string>{"gattling_tower", "rocket_launcher"}));
}

TEST_F(ProfileTest, ASaveAfterALoadWritesWhatTheShopHasShown) {
    openAndShow();
    // A save derives isView from these lists: an available kind that is no longer listed counts as
    // seen. So dron_pod is saved as seen, while titan_mine and star_port, still listed, are not.
    listed(3) = {"titan_mine"}; // the shop showed the rest of the civil list
    sim::saveProfileFile(sim, file.string());
    EXPECT_FALSE(saved("titan_mine", "isView"));
    EXPECT_TRUE(saved("titan_mine", "isAccess"));
    EXPECT_TRUE(saved("dron_pod", "isView"));
    EXPECT_FALSE(saved("star_port", "isView"));
    // available but in no price list: seen
    EXPECT_TRUE(saved("command_center", "isView"));
    // Being absent from the lists is not enough to count as seen; a kind that is not available is
    // saved with both flags false.
    EXPECT_FALSE(saved("plasma_tower", "isAccess"));
    EXPECT_FALSE(saved("plasma_tower", "isView"));

    auto root = sim::SimPlistElem::loadFile(file.string());
    ASSERT_TRUE(root);
    EXPECT_EQ(root->child("version")->getInt(), 1);
    auto settings = root->child("settings");
    EXPECT_EQ(settings->child("sfx_volume")->getInt(), 100);
    EXPECT_EQ(settings->child("music_volume")->getInt(), 100);
    EXPECT_EQ(settings->child("language")->getString(), "English");

    // read back into a new page: the kind still listed is new again
    listed(3).clear();
    ASSERT_TRUE(sim::loadProfileFile(sim, file.string()));
    EXPECT_EQ(listed(3), std::vector<std::string>{"titan_mine"});
}

TEST_F(ProfileTest, AProfileSavedWhileTheOwnBasePageIsClosedHoldsItsPartAllTheSame) {
    // The order matters: the first case needs a host in which no page has been opened yet, and the
    // second opens two.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"before any page opened", [] {}},
        {"during a guest visit",
         [this] {
             openAndShow();
             sim.state.guestScene.push_back({"headquarters", {20, 20}, 4});
             sim.pages.gotoPageFromScriptWithParam(GuestHUD::id, 10000, InitPageType::tGuestDoruVizu, "p42", -1, -1, "");
             sim.frames(2, kFrame);
             // A failure here leaves only the lambda, so the checks in the loop below still run.
             ASSERT_FALSE(HUD::find());
         }},
    };
    for (const auto& [when, before] : cases) {
        SCOPED_TRACE(when);
        before();
        sim::saveProfileFile(sim, file.string());
        auto root = sim::SimPlistElem::loadFile(file.string());
        ASSERT_TRUE(root);
        EXPECT_EQ(root->child("version")->getInt(), 1);
        EXPECT_TRUE(saved("dron_pod", "isAccess"));
        // The count is the same in both cases, so the saved kinds do not depend on the own-base
        // page being open.
        EXPECT_EQ(root->child("BuildingAccess")->getNumElems(), 19);
        EXPECT_EQ(root->child("settings")->child("sfx_volume")->getInt(), 100);
    }
}

TEST_F(ProfileTest, TheSoundSwitchesFollowTheSettings) {
    struct Case {
        std::optional<std::pair<int, int>> volumes;
        bool sfxMuted, musicMuted;
    };
    // Only a volume of 0 mutes: 1 leaves the switch on, and a profile without settings leaves both
    // on.
    const Case cases[] = {{std::nullopt, false, false}, {{{0, 100}}, true, false}, {{{100, 0}}, false, true}, {{{1, 1}}, false, false}};
    for (const auto& c : cases) {
        // Both switches start opposite to the expected result, so a page that left them untouched
        // would fail.
        sim.sound.muted = !c.sfxMuted;
        sim.music.muted = !c.musicMuted;
        store({}, c.volumes);
        openAndShow();
        EXPECT_EQ(sim.sound.muted, c.sfxMuted);
        EXPECT_EQ(sim.music.muted, c.musicMuted);
    }
    // saved as the switches stand, the music at its level
    sim.sound.muted = true;
    sim.music.volume = 0.5;
    sim::saveProfileFile(sim, file.string());
    auto settings = sim::SimPlistElem::loadFile(file.string())->child("settings");
    EXPECT_EQ(settings->child("sfx_volume")->getInt(), 0);
    EXPECT_EQ(settings->child("music_volume")->getInt(), 50);
}

} // namespace
