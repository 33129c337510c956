/*
 * Checks that the atlas manager counts the users of each atlas, loading it through the host for
 * the first and unloading it after the last. The journal counts the host calls, and sim.textures
 * tells whether the texture is there.
 */
#include <gtest/gtest.h>

#include "core/atlas_manager.h"
#include "sim/Journal.h"
#include "sim/SimResources.h"
#include "support/SimFixture.h"

using namespace starbase;

namespace {

class atlas_managerTest : public SimTest {};

const AtlasList kWalls = {{"walls_0", "textures/builds/civil"}};

TEST_F(atlas_managerTest, TwoUsersShareOneLoad) {
    atlas_manager::addDepends(kWalls);
    atlas_manager::addDepends(kWalls);
    EXPECT_EQ(sim.journal.count("resource_loader_addAndLoad(rtAtlas, \"walls_0\", \"textures/builds/civil\", stData)"), 1u);
    // One of two uses ends, so the count drops to 1 and the texture must remain.
    atlas_manager::removeDepends(kWalls);
    EXPECT_EQ(sim.journal.count("resource_loader_unloadResource"), 0u);
    EXPECT_NE(sim.textures.get("walls_0"), nullptr);
    atlas_manager::removeDepends(kWalls);
    EXPECT_EQ(sim.journal.count("resource_loader_unloadResource(rtAtlas, \"walls_0\", \"textures/builds/civil\", stData)"), 1u);
    EXPECT_EQ(sim.textures.get("walls_0"), nullptr);

    atlas_manager::removeDepends(kWalls); // no count: ignored
    EXPECT_EQ(sim.journal.count("resource_loader_unloadResource"), 1u);
}

TEST_F(atlas_managerTest, PagedAtlasesLoadAndUnloadEveryPage) {
    // Once two pages are known, the single entry "walls_0" turns into loads of "walls_0_0" and
    // "walls_0_1", and its release has to unload both.
    sim.textures.addPages("walls_0", "textures/builds/civil", 2);
    atlas_manager::addDepends(kWalls);
    EXPECT_TRUE(sim.journal.inOrder({"resource_loader_addAndLoad(rtAtlas, \"walls_0_0\"",
                                     "resource_loader_addAndLoad(rtAtlas, \"walls_0_1\""}));
    atlas_manager::removeDepends(kWalls);
    EXPECT_EQ(sim.journal.count("resource_loader_unloadResource"), 2u);
}

TEST_F(atlas_managerTest, UnloadingMapStateForgetsWithoutUnloading) {
    atlas_manager::addDepends(kWalls);
    // From here on a removal drops the count without a host call. If the count survived, the next
    // addDepends would find a user and skip the load.
    atlas_manager::setStateUnloadingMap();
    atlas_manager::removeDepends(kWalls);
    EXPECT_EQ(sim.journal.count("resource_loader_unloadResource"), 0u);
    atlas_manager::addDepends(kWalls); // counted from 1 again, so loaded again
    EXPECT_EQ(sim.journal.count("resource_loader_addAndLoad"), 2u);
}

TEST_F(atlas_managerTest, FolderTextIsPartOfTheName) {
    // The folders differ only by the trailing slash, yet they make two keys with separate counts
    // and so two loads.
    atlas_manager::addDepends({{"blood_splash_0", "textures/units/"}, {"blood_splash_0", "textures/units"}});
    EXPECT_EQ(sim.journal.count("resource_loader_addAndLoad(rtAtlas, \"blood_splash_0\""), 2u);
}

TEST_F(atlas_managerTest, CopyAtlasesAppendsIndependentCopies) {
    AtlasList dest = {{"a", "f"}, {"b", "f"}};
    AtlasList source = {{"c", "g"}};
    atlas_manager::copyAtlases(dest, source);
    ASSERT_EQ(dest.size(), 3u);
    EXPECT_EQ(dest[2], (AtlasEntry{"c", "g"}));
    // Changing the appended entry must leave the source alone, because the two lists may not share
    // entries.
    dest[2].name = "changed";
    EXPECT_EQ(source[0].name, "c");
}

} // namespace
