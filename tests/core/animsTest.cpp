/*
 * Checks how animation configurations turn time into frame numbers, share counted frame groups and
 * build sprites. A configuration obtains its groups with addAllDepends, and each such call needs
 * its own removeAllDepends before a group is freed. The journal shows the host calls, and
 * sim.sprites tells how many groups are still alive. Misuse is checked by the exact text of the
 * ScriptError it raises.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/anims.h"
#include "core/log.h"
#include "sim/Journal.h"
#include "sim/SimSprites.h"
#include "support/SimFixture.h"

using namespace starbase;

namespace {

using anims::AnimationCfg;

class animsTest : public SimTest {
protected:
    // The last frame is 7 + 46 - 1 = 52, which is why the host calls expected below carry 7 and
    // 52.
    static AnimationCfg explosion() {
        AnimationCfg cfg;
        cfg.frameStorageMask = "expl_big_1_000%02d.png";
        cfg.startFrame = 7;
        cfg.numFrames = 46;
        cfg.fps = 30;
        return cfg;
    }

    // Gives the empty string when fn raises nothing, so a comparison with an expected message then
    // fails. Exceptions of another type pass through.
    template <class F>
    std::string errorOf(F&& fn) {
        try {
            fn();
        } catch (const ScriptError& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(animsTest, FrameIndexFromTime) {
    EXPECT_EQ(anims::getFrameIndexFromTime(0, 30, 6), 0);
    // 0.5 s at 12 frames a second is frame 6, which wraps to 0 in a cycle of 6. Just before that,
    // 5.99 is cut down to 5.
    EXPECT_EQ(anims::getFrameIndexFromTime(0.5, 12, 6), 0);
    EXPECT_EQ(anims::getFrameIndexFromTime(0.499999, 12, 6), 5);
    // a hair before a cycle's start is its last frame, not one past it
    EXPECT_EQ(anims::getFrameIndexFromTime(-1e-17, 30, 10), 9);
    AnimationCfg cfg = explosion();
    // Frame 16 starts at 16 / 30 = 0.5333 s, and all 46 frames take 46 / 30 = 1.5333 s.
    EXPECT_NEAR(cfg.getFrameAnimTime(16), 0.5333, 1e-4);
    EXPECT_NEAR(cfg.getTotalAnimTime(), 1.5333, 1e-4);
}

TEST_F(animsTest, UsersShareOneFrameGroupAndTheLastReleaseFreesIt) {
    AnimationCfg a = explosion();
    AnimationCfg b = explosion();
    a.addAllDepends();
    // The second use only raises the count to 2; the host is asked for the group once.
    a.addAllDepends();
    EXPECT_EQ(sim.journal.count("createAnimFramesGroup(\"expl_big_1_000%02d.png\", 7, 52, false)"), 1u);
    // Lowers the count from 2 to 1, so the group has to stay.
    a.removeAllDepends();
    EXPECT_EQ(sim.sprites.liveGroups(), 1u);
    EXPECT_EQ(sim.journal.count("AnimSprite.removeFramesStorage"), 0u);
    a.removeAllDepends();
    EXPECT_EQ(sim.journal.count("AnimSprite.removeFramesStorage(0)"), 1u);
    EXPECT_EQ(sim.sprites.liveGroups(), 0u);

    // the freed identifier is forgotten: the next use asks for a fresh group
    a.addAllDepends();
    EXPECT_EQ(sim.journal.count("createAnimFramesGroup"), 2u);
    a.removeAllDepends();
}

TEST_F(animsTest, ConfigurationsHoldingOneGroupShareItsCount) {
    AnimationCfg a = explosion();
    a.addAllDepends();
    AnimationCfg copy = a; // the same recorded group
    // Copying took over the group's identifier but no count of its own. This call raises the count
    // to 2, so the release by the first configuration frees nothing yet.
    copy.addAllDepends();
    a.removeAllDepends();
    EXPECT_EQ(sim.journal.count("AnimSprite.removeFramesStorage"), 0u);
    copy.removeAllDepends();
    EXPECT_EQ(sim.journal.count("AnimSprite.removeFramesStorage"), 1u);
    // The first configuration gave up its use earlier, yet it still held the identifier. It must
    // be cleared when the group goes, or a later use would count on a dead group.
    EXPECT_FALSE(a.getFrameStorageId().has_value()) << "every holder forgets a freed group";
    EXPECT_FALSE(copy.getFrameStorageId().has_value());
}

TEST_F(animsTest, ADestroyedConfigurationHearsOfNoFreedGroup) {
    auto shared = std::make_unique<AnimationCfg>(explosion());
    AnimationCfg keeper = explosion();
    shared->addAllDepends();
    // Handing over the recorded identifiers puts keeper on the same group, so the next line brings
    // its count to 2.
    keeper.frameStorageIds = shared->frameStorageIds;
    keeper.addAllDepends();
    shared->removeAllDepends();
    // Destruction has to end the notifications as well, otherwise the release below would write to
    // an object that no longer exists.
    shared.reset(); // gone while the group lives on
    keeper.removeAllDepends(); // frees the group and tells every live configuration
    EXPECT_EQ(sim.journal.count("AnimSprite.removeFramesStorage"), 1u);
}

TEST_F(animsTest, ThreeMasksGiveThreeGroups) {
    AnimationCfg cfg;
    cfg.frameStorageMasks = std::vector<std::string>{"shot_a_%02d.png", "shot_b_%02d.png", "shot_c_%02d.png"};
    cfg.numFrames = 4;
    cfg.fps = 12;
    cfg.scale = 0.8;
    cfg.rotation = 45;
    EXPECT_EQ(cfg.getAnimationsCount(), 3);
    // Each mask gets a group and a count of its own, so one call creates three groups and one
    // removal frees them all.
    cfg.addAllDepends();
    EXPECT_EQ(sim.sprites.liveGroups(), 3u);
    // Identifiers count from 1, so 3 picks the last mask, "shot_c_%02d.png". Speed, scale and
    // rotation come from the configuration, while layer and position come from the call.
    auto sprite = std::dynamic_pointer_cast<sim::SimSprite>(cfg.createAnimSpriteById(3, 3000, Vec2(5, 6)));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->picture, "shot_c_%02d.png");
    EXPECT_EQ(sprite->fps, 12);
    EXPECT_EQ(sprite->scale, 0.8);
    EXPECT_EQ(sprite->angle, 45);
    EXPECT_EQ(sprite->flags, anims::flags::SPRITE_FLAG_ANIM_LOOP);
    EXPECT_EQ(sprite->center, Vec2(5, 6));
    sim.sprites.tools_destroySprite(sprite); // a group goes only once nothing shows it
    cfg.removeAllDepends();
    EXPECT_EQ(sim.sprites.liveGroups(), 0u);
}

TEST_F(animsTest, MisuseRaisesWithItsMessage) {
    AnimationCfg none;
    EXPECT_EQ(none.getMaskCount(), 0);
    // Without masks this call records no identifier and raises nothing. The mistake only shows
    // when a sprite is asked for, hence the message about forgotten depends.
    none.addAllDepends(); // nothing to count
    EXPECT_EQ(errorOf([&] { none.createAnimSprite(1, {}); }), "no frame storage id! probably forgot to add depends");
    EXPECT_EQ(errorOf([&] { none.getMask(); }), "AnimationCfg:getMask(id), frameStorageMask not set, id = 1");
    EXPECT_EQ(errorOf([&] { none.createAnimSpriteById(2, 1, {}); }),
              "AnimationCfg:createAnimSpriteById(id, layer, pos), frameStorageId is nil with id == 2");

    EXPECT_EQ(errorOf([] { anims::removeDepends(7); }),
              "removeDepends(frameStorageId): there is no depends with frameStorageId == 7");
    EXPECT_EQ(errorOf([] { anims::removeDepends(std::nullopt); }),
              "removeDepends(frameStorageId): invalid frameStorageId: nil");
    EXPECT_EQ(errorOf([] { anims::addDepends(-1); }), "addDepends(frameStorageId): invalid frameStorageId: -1");
    // Six errors were raised above but only three call traces were printed, so a raised error does
    // not imply a trace.
    EXPECT_EQ(sim.journal.count("printCallTrace"), 3u);
}

TEST_F(animsTest, MissingFramesAreRecordedAndTheCountFails) {
    AnimationCfg cfg = explosion();
    // With its mask listed here, the simulator answers the group request with -1 instead of an
    // identifier.
    sim.sprites.missingMasks.insert("expl_big_1_000%02d.png");
    EXPECT_EQ(errorOf([&] { cfg.addAllDepends(); }), "addDepends(frameStorageId): invalid frameStorageId: -1");
    EXPECT_TRUE(sim.journal.containsLog("createAnimFramesGroup returned -1 with parameters: expl_big_1_000%02d.png 7 52 false"));
    // The refused identifier stays recorded as -1 and not as an absent value, so the removal below
    // fails with the message for an invalid identifier.
    EXPECT_EQ(cfg.getFrameStorageId(), -1);
    EXPECT_EQ(errorOf([&] { cfg.removeAllDepends(); }), "removeDepends(frameStorageId): invalid frameStorageId: -1");
}

TEST_F(animsTest, GameSpriteOfAnAdditiveConfiguration) {
    AnimationCfg cfg = explosion();
    cfg.additive = true;
    cfg.addAllDepends();
    auto [gs, sprite] = anims::createSpriteAndGameSprite(cfg, 3000);
    ASSERT_NE(gs, nullptr);
    auto s = std::dynamic_pointer_cast<sim::SimSprite>(sprite);
    // The blend flag is added to the loop flag and does not replace it, so an additive animation
    // still loops.
    EXPECT_EQ(s->flags, anims::flags::SPRITE_FLAG_ANIM_LOOP | anims::flags::SPRITE_FLAG_BLEND_MODE_ADD);
    EXPECT_EQ(std::dynamic_pointer_cast<sim::SimGameSprite>(gs)->sprite, sprite);

    // A refused game sprite does not undo the plain sprite. A caller has to expect a null first
    // value beside a valid second one.
    sim.effects.refuseGameSprites = true;
    auto [none, other] = anims::createSpriteAndGameSpriteByAnimId(cfg, 1, 3000);
    EXPECT_EQ(none, nullptr);
    EXPECT_NE(other, nullptr);
}

TEST_F(animsTest, SpriteHelpers) {
    auto sprite = sim.sprites.make("ray.png");
    sprite->size = Vec2(110, 10);
    anims::positionSpriteFromOnePosToOther(sprite, Vec2(0, 0), Vec2(100, 0));
    // Scale 1 leaves the sprite 110 wide over a distance of 100. Centred on the midpoint (50, 0),
    // it reaches 5 beyond each end.
    EXPECT_DOUBLE_EQ(sprite->scaleX, 1.0);
    EXPECT_DOUBLE_EQ(sprite->angle, 180.0); // the direction from the end point back to the start
    EXPECT_EQ(sprite->center, Vec2(50, 0));

    anims::updateAnimSprite(sprite, 0.5, Vec2(3, 4));
    EXPECT_EQ(sprite->center, Vec2(3, 4));
    EXPECT_EQ(sprite->animTime, 0.5);
    sprite->visible = false;
    anims::updateAnimSprite(sprite, 0.5);
    EXPECT_EQ(sprite->animTime, 0.5) << "a hidden sprite does not advance";

    std::vector<host::SpritePtr> table = {sim.sprites.make("a.png"), nullptr, sim.sprites.make("b.png")};
    // A null entry among live sprites does not make the table count as dead, whereas the empty
    // table checked at the end does.
    EXPECT_TRUE(anims::areSpritesAlive(table));
    anims::destroyAllSprites(table);
    EXPECT_EQ(sim.journal.count("tools_destroySprite"), 2u);
    // Both sprites are taken out as they are destroyed, and the null entry is what remains: 3 - 2
    // = 1.
    EXPECT_EQ(table.size(), 1u) << "the empty entry is skipped";
    EXPECT_FALSE(anims::areSpritesAlive({}));
}

} // namespace
