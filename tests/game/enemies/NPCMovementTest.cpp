/*
 * Puts Velmora and the player in a small physics world and checks how distance, gaze and blocked
 * sight lines decide her state, the drain on his health, her sounds and her teleports. Many tests
 * place her, turn the player and call a single decision, move or teleport directly, so that one
 * pass can be judged alone. Others step the world, because repeating timers, gliding and the
 * pinned height need real frames. Results are read from her transform and body, PlayerHealth, the
 * log and the clips still playing. The fixture's first step must come before any direct call,
 * since it runs her start and supplies the frame time the passes use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/audio/Audio.h"
#include "engine/core/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/testing/TestWorld.h"
#include "game/enemies/NPCMovement.h"
#include "game/level/PlayerHealth.h"

namespace game {
namespace {

// The player at the origin looking along +z, Velmora straight ahead of him and facing him, on
// dirt ("Terrain") whose top lies at -0.1. Her ranges: 3, 8 and 16.
class NPCMovementTest : public ::testing::Test {
protected:
    // The ranges, points and sounds are all assigned before the first step, so her start already
    // sees them. The target and the health script are left unset on purpose: she has to find those
    // herself.
    void SetUp() override {
        auto& w = t.world;
        ground = &w.create("Ground");
        ground->tag = groundTag;
        // The box is 1 high and centred at -0.6, so its top lies at -0.6 + 0.5 = -0.1, the height
        // at which the player and Velmora are placed.
        ground->transform.setPosition({0, -0.6f, 0});
        ground->add<eb::Collider>().makeBox({100, 1, 100});

        player = &w.create("Player");
        player->tag = "Player";
        player->transform.setPosition({0, -0.1f, 0});
        player->add<eb::Collider>().makeCapsule(0.4f, 1.8f, {0, 0.9f, 0});
        head = &w.create("Head", player);
        head->transform.setLocalPosition({0, 1.6f, 0});
        // The camera hangs under the head, which hangs under the player, so turning the player
        // turns the view with him.
        w.create("Main Camera", head).add<eb::Camera>();
        health = &player->add<PlayerHealth>();

        ghost = &w.create("Velmora");
        ghost->transform.setPosition({0, -0.1f, 5});
        // Half a turn makes her face -z, towards the player. It also puts her local +x on the
        // world's -x side, which matters when an obstacle is placed on one side of her.
        ghost->transform.setEulerAngles({0, 180, 0});
        body = &ghost->add<eb::RigidBody>();
        ghost->add<eb::Collider>().makeCapsule(0.35f, 2.5f, {0, 1.25f, 0});
        auto point = [&](const char* name, glm::vec3 at) {
            auto& o = w.create(name, ghost);
            o.transform.setLocalPosition(at);
            return &o;
        };
        v = &ghost->add<NPCMovement>();
        v->velmoraEyes = point("VelmoraEyes", {0, 2.28f, 0.15f});
        v->velmoraRight = point("VelmoraRight", {0.5f, 1.7f, 0});
        v->velmoraLeft = point("VelmoraLeft", {-0.5f, 1.7f, 0});
        lookAt = point("LookAt", {0, 2.2f, 0});
        v->targetSeePoint = head;
        v->targetHightPoint = player;
        v->minimumRange = 3;
        v->middleRange = 8;
        v->maximumRange = 16;
        // This box lies behind the player and well beyond the maximum range, so a jump into it
        // cannot be confused with the spot just behind him or with her gliding.
        v->teleportPositionXmin = 20;
        v->teleportPositionXmax = 30;
        v->teleportPositionY = 0.5f;
        v->teleportPositionZmin = -30;
        v->teleportPositionZmax = -20;
        v->teleportRepeating = 10;
        // These are rates per second: with a frame of 0.1 s, one near pass takes 40 * 0.1 = 4
        // health and one far pass takes 20 * 0.1 = 2.
        v->killTimeShortDist = 40;
        v->killTimeLongDist = 20;
        v->enemySightedSound = clip("sighted near");
        v->enemySightedSoundFar = clip("sighted far");
        // Started while he looks away, so that no pass has seen him yet.
        player->transform.setEulerAngles({0, 180, 0});
        t.step();
        // The identity rotation, written with w first, turns him back to look along +z.
        player->transform.setRotation({1, 0, 0, 0});
    }

    static eb::SoundClipRef clip(const char* name) {
        std::vector<float> s(44100, 0.1f);  // a second: still playing while a test counts
        return eb::SoundClip::fromSamples(name, s, 1, 44100);
    }
    // Counts clips still sounding, not every start so far. The count works as a total only while
    // less than a clip's one second of world time has passed, which holds for tests that call the
    // passes without stepping.
    int plays(std::string_view name) {
        int n = 0;
        for (const auto& p : t.world.system<eb::Audio>().playing())
            if (p.clip == name) ++n;
        return n;
    }
    // Puts her at (x, ground, z), facing the player, and gives the pass a clean slate.
    void placeVelmora(float x, float z) {
        ghost->transform.setPosition({x, -0.1f, z});
        // The aim point has her own height, so she turns without tilting.
        ghost->transform.lookAt({0, -0.1f, 0});
    }
    // Always turns him to face -z, which is away from her only while she stands at positive z.
    void lookAway() { player->transform.setEulerAngles({0, 180, 0}); }
    // Both positions are at ground level, so the view turns sideways only and is not tilted up to
    // her eyes.
    void lookAtHer() { player->transform.setRotation(eb::lookRotation(ghost->transform.position() - player->transform.position())); }
    eb::SceneObject& block(const char* name, glm::vec3 centre, glm::vec3 size, const char* tag = "Untagged") {
        auto& o = t.world.create(name);
        o.tag = tag;
        o.transform.setPosition(centre);
        o.add<eb::Collider>().makeBox(size);
        return o;
    }

    // Read in SetUp, so a derived fixture can change it in its constructor.
    const char* groundTag = "Terrain";
    // The long frame of 0.1 s makes the effect of one pass large enough to measure and lets tests
    // cover minutes in few steps.
    eb::TestWorld t{{.frameTime = 0.1f}};
    eb::SceneObject* ground = nullptr;
    eb::SceneObject* player = nullptr;
    eb::SceneObject* head = nullptr;
    eb::SceneObject* ghost = nullptr;
    eb::SceneObject* lookAt = nullptr;
    eb::RigidBody* body = nullptr;
    NPCMovement* v = nullptr;
    PlayerHealth* health = nullptr;
};

// Nothing in SetUp assigns the target, the health script or the frozen rotation, so all three come
// from her start in the fixture's single step.
TEST_F(NPCMovementTest, StartFindsThePlayerAndFreezesHerRotation) {
    EXPECT_EQ(v->target, player);
    EXPECT_EQ(v->playerHealthScript, health);
    EXPECT_TRUE(body->freezeRotation);
}

TEST_F(NPCMovementTest, NearSightingStaresPullsTheViewAndDrains) {
    // The distance is the root of 1.5² + 5², about 5.2, between the minimum of 3 and the middle
    // range of 8.
    placeVelmora(1.5f, 5);
    lookAtHer();
    player->transform.rotate(eb::kUp, -10);  // facing her within the cone, but not straight on
    const glm::quat before = player->transform.rotation();
    // Starting from Chasing makes the change to Idle visible; from Idle the check would pass even
    // if the pass did nothing.
    v->myState = NPC::Chasing;
    v->GauntDecisions();
    EXPECT_TRUE(v->isVisible);
    EXPECT_TRUE(v->velmoraSeePlayer);
    EXPECT_EQ(v->myState, NPC::Idle);
    EXPECT_EQ(health->healthDecayRateBlood, 40);
    EXPECT_FLOAT_EQ(health->health, 100 - 40 * 0.1f);
    EXPECT_GT(eb::angleBetween(player->transform.rotation(), before), 1) << "the view is pulled towards her";
    EXPECT_EQ(plays("sighted near"), 1);
}

TEST_F(NPCMovementTest, FarSightingDrainsAtTheLongRateAndLogsMax) {
    // 12 lies between the middle range of 8 and the maximum of 16, so the far sound and the lower
    // rate apply, and a single pass leaves 100 - 2 = 98.
    placeVelmora(0, 12);
    lookAtHer();
    v->GauntDecisions();
    EXPECT_TRUE(v->velmoraSeePlayer);
    EXPECT_EQ(v->myState, NPC::Idle);
    EXPECT_EQ(health->healthDecayRateBlood, 20);
    EXPECT_FLOAT_EQ(health->health, 98);
    EXPECT_EQ(plays("sighted far"), 1);
    EXPECT_EQ(plays("sighted near"), 0);
    EXPECT_TRUE(t.logged("Max"));
}

// The outer bound is exclusive. She still counts as visible at 16, but no range branch takes her,
// so the state, health, view, position and log all keep what they had.
TEST_F(NPCMovementTest, WatchedAtExactlyTheMaximumRangeNothingChanges) {
    placeVelmora(0, 16);  // d² = 256 = 16² exactly
    lookAtHer();
    health->healthFull = false;  // so a HealthIncreaseBlood would show on the scream
    const glm::quat before = player->transform.rotation();
    const glm::vec3 where = ghost->transform.position();
    v->myState = NPC::Chasing;
    t.world.log.clear();
    v->GauntDecisions();
    EXPECT_TRUE(v->isVisible);
    EXPECT_FALSE(v->velmoraSeePlayer);
    EXPECT_EQ(v->myState, NPC::Chasing);
    EXPECT_EQ(health->health, 100);
    EXPECT_EQ(health->healthDecayRateBlood, 0);
    EXPECT_EQ(player->transform.rotation(), before);
    EXPECT_EQ(ghost->transform.position(), where);
    EXPECT_EQ(t.world.log.lines().size(), 0u);
    EXPECT_EQ(plays("sighted far"), 0);
}

TEST_F(NPCMovementTest, FlashlightOffSheStaresAndPullsButNeitherDrainsNorSounds) {
    v->playerFlashlightOff = true;
    for (float z : {5.0f, 12.0f}) {  // near and far
        // The sideways offset of 1 keeps both cases in their bands: the distances are about 5.1
        // and 12.04.
        placeVelmora(1, z);
        lookAtHer();
        player->transform.rotate(eb::kUp, -8);
        const glm::quat before = player->transform.rotation();
        v->GauntDecisions();
        EXPECT_EQ(v->myState, NPC::Idle) << z;
        EXPECT_TRUE(v->velmoraSeePlayer) << z;
        EXPECT_GT(eb::angleBetween(player->transform.rotation(), before), 0.5f) << z;
        EXPECT_EQ(health->healthDecayRateBlood, z < 8 ? 40 : 20) << "the rate is still written";
        EXPECT_EQ(health->health, 100) << z;

        const glm::vec3 where = ghost->transform.position();
        lookAway();
        // This second pass shows that the jump away depends on a sighting sound having played, not
        // merely on her having been seen. With the flashlight off she turns to Chasing on the
        // spot.
        v->GauntDecisions();
        EXPECT_EQ(ghost->transform.position(), where) << "no sighting sound played, so she stays";
        EXPECT_EQ(v->myState, NPC::Chasing);
    }
    EXPECT_EQ(plays("sighted near") + plays("sighted far"), 0);
}

TEST_F(NPCMovementTest, EachSightingSoundPlaysOncePerSighting) {
    for (float z : {12.0f, 5.0f}) {  // far, then near; looking away sends her off each time
        const char* sound = z < 8 ? "sighted near" : "sighted far";
        for (int sighting = 1; sighting <= 2; ++sighting) {
            placeVelmora(0, z);
            lookAtHer();
            // Five passes in a row without a look away count as one sighting and must start only
            // one clip. The world is not stepped, so the first sighting's clip still sounds during
            // the second and the expected count rises to 2.
            for (int pass = 0; pass < 5; ++pass) v->GauntDecisions();
            EXPECT_EQ(plays(sound), sighting) << sound;
            // The unseen pass that follows makes the sound available again; without it the second
            // sighting would be silent.
            lookAway();
            v->GauntDecisions();
        }
    }
}

// The first near pass is singled out because it adds one more pull than the passes that follow
// while she stays in view.
TEST_F(NPCMovementTest, FirstNearSightingPullsThreeTimesLaterOnesTwice) {
    // With each pull a tenth of the way and her far enough for the aim to hold still, the turn
    // left after a pass tells how many pulls it made: 0.9^3 of it, then 0.9^2.
    health->speed = 1;
    // The distance is about 7.8, just inside the middle range of 8, so she is as far off as a near
    // sighting allows.
    placeVelmora(2, 7.5f);
    lookAtHer();
    player->transform.rotate(eb::kUp, -20);
    const eb::Transform& camera = t.world.find("Main Camera")->transform;
    // The angle is measured from the camera to the LookAt point, so it includes the upward tilt as
    // well as the sideways turn.
    auto off = [&] { return eb::angleBetween(camera.forward(), lookAt->transform.position() - camera.position()); };
    float before = off();
    v->GauntDecisions();
    EXPECT_NEAR(off() / before, 0.729f, 0.02f);
    // The second ratio needs its own starting angle, since the first pass has already removed
    // about 27 percent of the turn.
    before = off();
    v->GauntDecisions();
    EXPECT_NEAR(off() / before, 0.81f, 0.02f);
}

// The jump uses up the sighting: a later look away from the same place leaves her there until she
// has been seen again.
TEST_F(NPCMovementTest, LookingAwayInsideTheMiddleRangeSendsHerOnceIntoTheBox) {
    placeVelmora(0, 5);
    lookAtHer();
    v->GauntDecisions();
    lookAway();
    v->GauntDecisions();
    const glm::vec3 p = ghost->transform.position();
    EXPECT_GE(p.x, 20);
    EXPECT_LE(p.x, 30);
    // The height is compared exactly because it is taken straight from teleportPositionY, while x
    // and z are only known to lie within their limits.
    EXPECT_EQ(p.y, 0.5f);
    EXPECT_GE(p.z, -30);
    EXPECT_LE(p.z, -20);
    EXPECT_EQ(v->myState, NPC::Chasing);

    // Brought back near and looked away from again without a new sighting: she stays.
    placeVelmora(0, 5);
    v->GauntDecisions();
    EXPECT_EQ(ghost->transform.position(), glm::vec3(0, -0.1f, 5));
    EXPECT_EQ(v->myState, NPC::Chasing);
}

TEST_F(NPCMovementTest, LookedAwayFromCloserThanTheMinimumRangeSheStaysIdle) {
    // 2 is below the minimum range of 3, where an unseen pass chooses Idle instead of Chasing.
    placeVelmora(0, 2);
    lookAway();
    v->myState = NPC::Chasing;
    // healthFull off and a Tempohealth of 120 stand for a drain in progress, so the reset to 100
    // can be seen.
    health->healthFull = false;
    health->Tempohealth = 120;
    v->GauntDecisions();
    EXPECT_EQ(v->myState, NPC::Idle);
    EXPECT_EQ(health->Tempohealth, 100) << "an unseen pass ends the drain's effects";
}

// One clear side line is enough for a near sighting; only when both are blocked does she lose him.
TEST_F(NPCMovementTest, BlockedRightLineWithAClearLeftLineIsASighting) {
    // Her right point stands at x -0.5, z 5. A line from there to the head at x 0 crosses z 4.4 at
    // x = -0.44, the centre of the post, while the mirrored left line passes at +0.44 and stays
    // clear.
    placeVelmora(0, 5);  // facing the player, her right side is at -x
    lookAtHer();
    // A post across her right-hand line only, just in front of her.
    block("Post", {-0.44f, 1.5f, 4.4f}, {0.3f, 0.8f, 0.1f});
    v->GauntDecisions();
    EXPECT_TRUE(v->velmoraSeePlayer);
    EXPECT_EQ(v->myState, NPC::Idle);
    EXPECT_LT(health->health, 100);

    // Both lines blocked: she chases, and nothing is drained.
    block("Wall", {0, 1.5f, 4.4f}, {3, 0.8f, 0.1f});
    const float left = health->health;
    v->GauntDecisions();
    EXPECT_FALSE(v->velmoraSeePlayer);
    EXPECT_EQ(v->myState, NPC::Chasing);
    EXPECT_EQ(health->health, left);
}

TEST_F(NPCMovementTest, FarLineBlockedMeansChase) {
    placeVelmora(0, 12);
    lookAtHer();
    // The wall spans x -2 to 2 and y -0.5 to 3.5, so no straight line between her and his head
    // gets past it.
    block("Wall", {0, 1.5f, 6}, {4, 4, 0.2f});
    v->myState = NPC::Idle;
    v->GauntDecisions();
    EXPECT_EQ(v->myState, NPC::Chasing);
    EXPECT_FALSE(v->velmoraSeePlayer);
    EXPECT_EQ(health->health, 100);
}

// The first surface the downward ray meets decides: if it is not tagged Terrain, the teleport is
// dropped and she keeps her place.
TEST_F(NPCMovementTest, TeleportBehindThePlayerLandsOnTerrainOnly) {
    placeVelmora(0, 12);
    auto& rug = block("Rug", {0, -0.08f, -3}, {2, 0.04f, 2});  // on the dirt, under the spot behind him
    v->TeleportEnemy();
    EXPECT_EQ(ghost->transform.position(), glm::vec3(0, -0.1f, 12)) << "the ray met the rug first";

    // destroyNow removes the rug at once; no frame passes before the next ray is cast.
    t.world.destroyNow(rug);
    v->TeleportEnemy();
    const glm::vec3 p = ghost->transform.position();
    EXPECT_NEAR(p.x, 0, 1e-4f);
    // The landing height is the ground's -0.1 plus teleportPositionY of 0.5, which gives 0.4.
    EXPECT_NEAR(p.y, -0.1f + 0.5f, 1e-4f);
    EXPECT_NEAR(p.z, -3, 1e-4f) << "minimumRange behind him";
}

TEST_F(NPCMovementTest, RepeatingTeleportBeginsAt80SecondsThenEvery13) {
    placeVelmora(0, 40);  // out of every range: she only glides
    // With no speed she cannot glide to the spot behind him, so only the repeating teleport can
    // make behind() true.
    v->moveSpeed = 0;
    auto behind = [&] {
        const glm::vec3 p = ghost->transform.position();
        return glm::length(glm::vec2(p.x, p.z + 3)) < 0.3f;
    };
    t.stepSeconds(79.9f);
    EXPECT_FALSE(behind());
    t.step(2);
    EXPECT_TRUE(behind());
    // She is moved away again, or behind() would still hold from the first teleport and the second
    // could not be told apart.
    placeVelmora(0, 40);
    t.stepSeconds(12.8f);
    EXPECT_FALSE(behind());
    t.stepSeconds(0.3f);
    EXPECT_TRUE(behind());
}

class NPCMovementOffTerrainTest : public NPCMovementTest {
protected:
    // The constructor runs before SetUp, so the ground is already untagged during the fixture's
    // first step. Changing the tag in the test body would be too late, as she would have touched
    // terrain by then.
    NPCMovementOffTerrainTest() { groundTag = "Untagged"; }
};

TEST_F(NPCMovementOffTerrainTest, NoGlideBeforeSheFirstTouchesTerrain) {
    placeVelmora(0, 12);
    lookAway();
    t.step(20);
    EXPECT_FALSE(v->isGrounded);
    EXPECT_EQ(v->myState, NPC::Chasing);
    EXPECT_NEAR(ghost->transform.position().z, 12, 1e-3f) << "no velocity is applied off the ground";

    // Only the tag changes and nothing is moved: the surface she is already standing on now counts
    // as ground.
    ground->tag = "Terrain";
    t.step(20);
    EXPECT_TRUE(v->isGrounded);
    EXPECT_LT(ghost->transform.position().z, 11) << "she glides towards him";
}

TEST_F(NPCMovementTest, HeldAboveTheGroundByHerHeightPointSheDoesNotFall) {
    // A height point 0.5 above the dirt (a floor higher than the yard) lifts her off it.
    auto& raised = t.world.create("Raised");
    // 0.4 is 0.5 above the dirt at -0.1, so physics has room to pull her down between frames.
    raised.transform.setPosition({0, 0.4f, 0});
    v->targetHightPoint = &raised;
    placeVelmora(0, 12);
    lookAway();
    // Starts above the pinned height of 0.4, so the first frame replaces it.
    float lowest = 1;
    for (int frame = 0; frame < 100; ++frame) {  // ten seconds
        t.step();
        lowest = std::min(lowest, ghost->transform.position().y);
    }
    // Gravity acts in the physics steps and the frame only resets the position. If the downward
    // speed were kept, it would grow over the ten seconds and drag her lower between each pair of
    // pins.
    EXPECT_GT(body->velocity().y, -1) << "no fall builds up while the pin holds her";
    EXPECT_GT(lowest, 0.3f) << "never carried down towards the ground between two pins";
}

TEST_F(NPCMovementTest, SlowSheSwingsHardRightFastSheKeepsHerHeading) {
    placeVelmora(0, 12);
    t.step();  // a frame time for the turn
    const glm::vec3 ahead = ghost->transform.forward();
    const glm::vec3 right = ghost->transform.right();
    // At zero speed Moving turns her to the right even though the heading asked for is straight
    // ahead.
    body->setVelocity({0, 0, 0});
    v->Moving(ahead);
    EXPECT_GT(glm::dot(ghost->transform.forward(), right), 0.1f);

    // She is placed again because the first call turned her; the second half needs her facing -z
    // once more.
    placeVelmora(0, 12);
    body->setVelocity(ghost->transform.forward() * 6.0f);
    v->Moving(ghost->transform.forward());
    EXPECT_GT(glm::dot(ghost->transform.forward(), glm::vec3(0, 0, -1)), 0.999f);
}

TEST_F(NPCMovementTest, AWallAheadBendsHerHeadingAlongItsNormal) {
    placeVelmora(0, 12);
    t.step();
    // A speed of 6 keeps the turn for slow movement out of this test, so only the wall can bend
    // her heading.
    body->setVelocity(ghost->transform.forward() * 6.0f);
    block("Wall", {0, 1, 8}, {10, 4, 0.2f});  // square across her path: normal (0, 0, 1)
    const glm::vec3 side = glm::normalize(glm::vec3(1, 0, -1));  // she wants to go diagonally
    v->turnSpeed = 1000;  // the whole turn in one call
    v->Moving(side);
    // The wanted heading is bent by 0.3 of the wall's normal: (0.707, 0, -0.707) becomes (0.707,
    // 0, -0.407), which lowers her angle to the wall from 45 to about 30 degrees.
    const glm::vec3 bent = glm::normalize(side + glm::vec3(0, 0, 0.3f));
    EXPECT_GT(glm::dot(ghost->transform.forward(), bent), 0.9999f);
}

TEST_F(NPCMovementTest, GeneralModeFleesBetweenTheMiddleAndMaximumRanges) {
    v->isGaunt = false;
    // With chasing off, the band from 8 to 16 means flight, and her starting distance of 10 lies
    // inside it.
    v->isNpcChasing = false;
    placeVelmora(0, 10);
    t.step();
    EXPECT_EQ(v->myState, NPC::RunningAway);
    t.step(15);
    EXPECT_GT(ghost->transform.position().z, 10.5f) << "she moves away from him";
}

TEST_F(NPCMovementTest, GeneralModeRoamsOnLevelHeadingsAtTheRoamInterval) {
    v->isGaunt = false;
    v->isNpcChasing = false;
    placeVelmora(0, 30);  // beyond the maximum range
    std::vector<double> changes;
    float last = v->freeRoamTimer;
    for (int frame = 0; frame < 400; ++frame) {
        t.step();
        ASSERT_EQ(v->myState, NPC::FreeRoam);
        // The timer counts up and drops back when a new heading is chosen, so a fall from one
        // frame to the next marks the moment of a change.
        if (v->freeRoamTimer < last) changes.push_back(t.world.time.time);
        last = v->freeRoamTimer;
        // Level, give or take the tilt of her first turn: physics lowers her a little before
        // the frame pins her height again.
        EXPECT_NEAR(ghost->transform.forward().y, 0, 0.03f);
    }
    // 400 frames are 40 s. With the first change near 5.2 s and later gaps of at most about 6.65
    // s, the fifth falls by about 32 s.
    ASSERT_GE(changes.size(), 5u);
    EXPECT_NEAR(changes[0], 0.1 + 5.1, 0.15) << "the first heading holds for the default 5 s";
    for (std::size_t i = 1; i < changes.size(); ++i) {
        // The slack of 0.15 covers frames of 0.1 s, since a change can only be seen on a frame
        // boundary.
        EXPECT_GE(changes[i] - changes[i - 1], 3.5 - 0.15);
        EXPECT_LE(changes[i] - changes[i - 1], 6.5 + 0.15);
    }
    EXPECT_GE(v->freeRoamTimerMaxAdjusted, 3.5f);
    EXPECT_LE(v->freeRoamTimerMaxAdjusted, 6.5f);
}

TEST_F(NPCMovementTest, GeneralModeChaserStopsInsideTheMinimumRange) {
    v->isGaunt = false;
    struct Case {
        float distance;
        NPC state;
    };
    // Min 3 lies inside the middle band's lower edge of 8, so only "chase" shows there.
    for (const Case& c : {Case{2, NPC::Chasing}, Case{10, NPC::Chasing}, Case{20, NPC::Chasing}}) {
        placeVelmora(0, c.distance);
        v->MakeSomeDecisions();
        EXPECT_EQ(v->myState, c.state) << c.distance;
    }
    // With the minimum raised to 12, a distance of 10 is both in the middle band and inside the
    // minimum, and Idle wins. sceneStart is run again so that her start works with the new range.
    v->minimumRange = 12;
    v->sceneStart();
    placeVelmora(0, 10);
    v->MakeSomeDecisions();
    EXPECT_EQ(v->myState, NPC::Idle);
}

TEST_F(NPCMovementTest, ReduceDistanceSevenTimesShortensTheMinimumByMaximumLessFour) {
    const float speed = v->moveSpeed;
    for (int i = 0; i < 7; ++i) v->ReduceDistance();
    // Each call takes off a seventh of 16 - 4, about 1.71. Seven calls bring the minimum to 3 - 12
    // = -9: it is not held at zero.
    EXPECT_NEAR(v->minimumRange, 3 - (16 - 4), 1e-4f);
    EXPECT_NEAR(v->moveSpeed, speed + 7 * 0.2f, 1e-4f);
}

// Uses a bare world instead of the fixture, which would supply the player and the period. The
// three steps also show that she keeps running with no target.
TEST(NPCMovementStartTest, NoPlayerAndNoPeriodAreLogged) {
    eb::TestWorld t;
    auto& ghost = t.world.create("Velmora");
    ghost.add<eb::RigidBody>();
    ghost.add<NPCMovement>();
    t.step(3);
    EXPECT_TRUE(t.logged("no object named player was found"));
    EXPECT_TRUE(t.logged("has no target assigned"));
    EXPECT_TRUE(t.logged("teleportRepeating is not above 0"));
}

}  // namespace
}  // namespace game
