/*
 * Plays the Velmora test level as a whole, with its scene data, movement, physics and health
 * working together. The fixture chooses hard difficulty, loads the scene and turns the player
 * towards her, then steps one frame so the difficulty's values are in place. The tests change only
 * where he looks or what touches him, and read the results from his health, her state and the
 * distance between them. Because the first frame already counts as staring, it belongs to the
 * drain times below.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Rotation.h"
#include "engine/gui/GuiTexture.h"
#include "engine/physics/Collider.h"
#include "engine/testing/TestScenes.h"
#include "engine/testing/TestWorld.h"
#include "game/GameComponents.h"
#include "game/enemies/NPCMovement.h"
#include "game/level/BetweenScenesValues.h"
#include "game/level/PlayerHealth.h"

namespace game {
namespace {

// The whole test level, test/VelmoraTest.json, hard difficulty, 1/60 s frames.
class VelmoraTestLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both this flag and the component registration come before the load, since the scene is
        // built from registered components and its first frame reads the difficulty.
        BetweenScenesValues::difficultyHard = true;
        t.world.time.fixedDeltaTime = 1.0f / 60.0f;
        registerGameComponents();
        const eb::SceneBuild built = eb::loadScene(t.world, "test/VelmoraTest");
        ASSERT_TRUE(built.ok()) << eb::faultsText(built);
        health = t.world.find("Player")->get<PlayerHealth>();
        velmora = t.world.find("Velmora")->get<NPCMovement>();
        ASSERT_TRUE(health && velmora);
        player().transform.setEulerAngles({0, 15, 0});  // she is 15 degrees to his left
        t.step();
    }
    // The flag is static and outlives the world, so leaving it set would carry hard difficulty
    // into later tests.
    void TearDown() override { BetweenScenesValues::difficultyHard = false; }

    eb::SceneObject& player() { return health->object(); }
    eb::SceneObject& ghost() { return velmora->object(); }
    // Height is left out, so only the distance along the ground counts.
    float flatDistance() {
        const glm::vec3 d = ghost().transform.position() - player().transform.position();
        return glm::length(glm::vec2(d.x, d.z));
    }
    // Degrees he must still turn to face her: her pull turns his body, while the look stick,
    // which runs after her here as in the level "Scene", keeps the head's pitch its own.
    float offHerFace() {
        const eb::Transform& camera = t.world.find("Main Camera")->transform;
        const glm::vec3 toFace = t.world.find("LookAt")->transform.position() - camera.position();
        const glm::vec3 forward = camera.forward();
        // With y set to zero on both directions, the angle measures the turn to the side and
        // ignores pitch.
        return eb::angleBetween({forward.x, 0, forward.z}, {toFace.x, 0, toFace.z});
    }

    eb::TestWorld t;
    PlayerHealth* health = nullptr;
    NPCMovement* velmora = nullptr;
};

TEST_F(VelmoraTestLevelTest, StaredAtHeLosesHealthAtTheHardRateAndIsPulledToHer) {
    ASSERT_EQ(velmora->killTimeLongDist, 35);
    const float startOff = offHerFace();
    // The frame in SetUp was the first of the 60, so 59 more make one second and cost 35 health.
    t.step(59);  // one second in her far band (she stands 14 away)
    EXPECT_TRUE(velmora->velmoraSeePlayer);
    EXPECT_EQ(velmora->myState, NPC::Idle);
    EXPECT_EQ(health->healthDecayRateBlood, 35);
    EXPECT_NEAR(health->health, 100 - 35, 0.01f);
    const float distance = flatDistance();
    t.step(30);
    EXPECT_NEAR(flatDistance(), distance, 0.05f) << "she stands still while she stares";
    // 90 frames are 1.5 s, so 52.5 health is gone and 47.5 is left.
    EXPECT_NEAR(health->health, 100 - 35 * 1.5f, 0.01f);
    EXPECT_LT(offHerFace(), 1.5f) << "pulled from " << startOff << " degrees";
    EXPECT_GT(t.world.find("BloodScreenVelmora")->get<eb::GuiTexture>()->color.w, 0.3f);
}

TEST_F(VelmoraTestLevelTest, LookingAwaySheVanishesIntoTheBoxThenFollowsHim) {
    t.step(30);
    const float before = health->health;
    player().transform.setEulerAngles({0, 180, 0});
    t.step();
    const glm::vec3 jumped = ghost().transform.position();
    EXPECT_GE(jumped.x, 18) << "off into the box at her first look-away";
    EXPECT_EQ(velmora->myState, NPC::Chasing);

    const float start = flatDistance();
    t.stepSeconds(4);
    EXPECT_LT(flatDistance(), start - 8) << "she glides after him";
    // Health may have grown back in the meantime, so the check is for no less than before, not for
    // the same value.
    EXPECT_GE(health->health, before) << "no drain while he looks away";
    t.stepSeconds(6);
    EXPECT_LT(flatDistance(), 3.2f) << "up to her minimum range, where she stops";
    EXPECT_EQ(velmora->myState, NPC::Idle);
}

TEST_F(VelmoraTestLevelTest, ABiteVolumeOnThePlayerCostsTheDifficultysHit) {
    auto& bite = t.world.create("BabyMouth");
    bite.tag = "babyBite";
    // One unit above his position, so the volume overlaps his body and physics reports the hit,
    // unlike a direct call to triggerEnter.
    bite.transform.setPosition(player().transform.position() + glm::vec3(0, 1, 0));
    bite.add<eb::Collider>().makeSphere(0.3f).makeTrigger();
    // With her active, the drain would add to the loss and the exact difference of 45 would not
    // hold.
    velmora->object().setActive(false);  // only the bite
    const float before = health->health;
    // The volume still touches him in the second frame, yet the hit is counted once.
    t.step(2);
    EXPECT_FLOAT_EQ(health->health, before - 45);
    EXPECT_FLOAT_EQ(t.world.find("BloodScreen")->get<eb::GuiTexture>()->color.w, 0.2f);
}

}  // namespace
}  // namespace game
