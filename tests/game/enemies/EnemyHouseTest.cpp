// The mother and the baby in the six-room house of "EnemiesTest": the whole round from patrol to attack
// and back, doors on the way, and what a stuck enemy does.

#include "EnemyFixture.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/audio/SoundSource.h"
#include "engine/gui/GuiTexture.h"
#include "game/enemies/FadeHuntMusic.h"
#include "game/level/OpenCloseDoor.h"

namespace game {
namespace {

using test::EnemyFigure;
using test::EnemyHouseTest;
using test::EnemyTestHouse;
using test::flat;

class EnemyRoundTest : public EnemyHouseTest, public ::testing::WithParamInterface<bool> {
protected:
    EnemyFigure& figure() { return GetParam() ? house.baby : house.mother; }
    EnemyFigure& other() { return GetParam() ? house.mother : house.baby; }
};

// Patrol, sight through a doorway, chase, attack with real blows, lost behind a wall,
// the memory running out, and back to the waypoints.
TEST_P(EnemyRoundTest, PatrolSightChaseAttackLostMemoryPatrol) {
    const bool baby = GetParam();
    other().root->setActive(false);
    EnemyFigure& f = figure();
    Chaser& c = *f.controller;
    eb::NavAgent& agent = *f.root->get<eb::NavAgent>();
    PlayerHealth& health = *house.health;
    f.root->transform.setPosition({5, 0, 16});
    putPlayer({5, 0, 5});
    t.step();
    c.number = 12;  // (8, 0, 2): the way runs through the doorway at (5, 10)
    c.newNav();

    // Patrol
    t.step();
    EXPECT_TRUE(c.stopFollow);
    EXPECT_FLOAT_EQ(agent.speed, baby ? 2.5f : 2.0f);

    // Sight: the front eye meets him through the doorway.
    ASSERT_TRUE(stepUntil(5, [&] { return c.seePlayer; }));
    EXPECT_TRUE(f.frontEye->seePlayerTemp || f.backEye->seePlayerTemp);

    // Chase
    ASSERT_TRUE(stepUntil(3, [&] { return !c.stopFollow && c.FollowPlayer; }));
    EXPECT_FLOAT_EQ(agent.speed, baby ? 3.7f : 3.6f);
    EXPECT_TRUE(c.maniacSeePlayer);
    const auto* breath = c.breathSoundHolder->get<eb::SoundSource>();
    EXPECT_TRUE(breath->isPlaying());
    EXPECT_EQ(breath->clip->name(), baby ? "babyBreathFast" : "breathFast");
    EXPECT_TRUE(c.screamSoundHolder->get<eb::SoundSource>()->isPlaying()) << "the scream";
    EXPECT_TRUE(baby ? health.babyHuntingPlayer : health.momHuntingPlayer);
    EXPECT_TRUE(f.strike->activeSelf()) << "the striking part is out while it sees him";

    // Attack: the limb's swing enters his capsule; each entry is one blow of 10.
    ASSERT_TRUE(stepUntil(5, [&] { return c.attackingPlayer; }));
    EXPECT_LT(c.distance, 4.0f);
    EXPECT_TRUE(f.limb->get<eb::ClipPlayer>()->isPlaying(c.strikeClip));
    ASSERT_TRUE(stepUntil(5, [&] { return health.health < 100; })) << "a blow lands";
    const float afterOne = health.health;
    EXPECT_FLOAT_EQ(afterOne, 90);
    EXPECT_TRUE(stepUntil(3, [&] { return health.health < afterOne; })) << "the swing goes on: more blows";
    EXPECT_GT((baby ? health.bloodScreen : health.rivenScreen)->color.w, 0) << "the tint of its kind of blow";
    EXPECT_TRUE(house.huntingMusic->musicOn) << "the hunting music is up";
    EXPECT_GT(house.huntingMusic->object().get<eb::SoundSource>()->volume(), 0);

    // Lost: he is behind the west wall, within seeRange, out of every ray.
    const glm::vec3 at = f.root->transform.position();
    putPlayer({-1.5f, 0, at.z});
    ASSERT_TRUE(stepUntil(1, [&] { return !c.attackingPlayer; }));
    EXPECT_FALSE(c.stopFollow) << "it still follows what it knows";
    const int expired = t.logCount("Timer på 0");
    ASSERT_TRUE(stepUntil(11, [&] { return !c.seePlayer; })) << "the memory runs out";
    EXPECT_EQ(t.logCount("Timer på 0"), expired + 1);
    t.step();
    EXPECT_TRUE(c.stopFollow);
    EXPECT_FALSE(c.maniacSeePlayer);
    EXPECT_EQ(breath->clip->name(), baby ? "babyBreathSlow" : "breathSlow");
    EXPECT_FALSE(f.strike->activeSelf());
    EXPECT_EQ(t.logged("Stop Follow True"), !baby);

    // Memory to patrol: it walks on to where he was, lingers and picks a waypoint.
    ASSERT_TRUE(stepUntil(12, [&] { return c.target != c.player; }));
    EXPECT_EQ(c.target->name.rfind("Nav", 0), 0u);
    EXPECT_LE(c.number, 7);
    EXPECT_FLOAT_EQ(agent.speed, baby ? 2.5f : 2.0f);
    t.step();
    EXPECT_FALSE(baby ? health.babyHuntingPlayer : health.momHuntingPlayer);
    // One chase, one line at each switch, however many frames it lasted.
    EXPECT_EQ(t.logCount("Stop Follow False"), baby ? 0 : 1);
    EXPECT_EQ(t.logCount("Stop Follow True"), baby ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(MotherAndBaby, EnemyRoundTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Baby" : "Mother"; });

// Standing at the closed door: 3 seconds of frames, the door swings open, and it walks on
// into the next room. While the door is shut it never stands in the doorway.
TEST_P(EnemyRoundTest, OpensAClosedDoorOnItsWayAndWalksThrough) {
    other().root->setActive(false);
    EnemyFigure& f = figure();
    Chaser& c = *f.controller;
    putPlayer({25, 0, 17});  // out of the way
    f.root->transform.setPosition({4, 0, 5});
    t.step();
    c.number = 2;  // (15, 0, 5), straight through the door
    c.newNav();
    eb::ClipPlayer& door = *house.door->get<eb::ClipPlayer>();
    float heldFor = 0;
    ASSERT_TRUE(stepUntil(10, [&] {
        const glm::vec3 p = f.root->transform.position();
        if (!door.isPlaying("DoorOpenR")) {
            EXPECT_LT(p.x, 9.8f) << "through a shut door";
        }
        if (c.heldAtDoor) heldFor += 1.0f / 60;
        return door.isPlaying("DoorOpenR");
    }));
    EXPECT_GT(heldFor, 1.0f) << "it stood at the door";
    EXPECT_LT(flat(f.root->transform.position(), EnemyTestHouse::kDoorway), 2.5f);
    ASSERT_TRUE(stepUntil(8, [&] { return f.root->transform.position().x > 12; })) << "through the open door";
    EXPECT_FALSE(c.heldAtDoor);
    EXPECT_EQ(house.door->tag, "doorRopen") << "the door script gave it its open tag";
    EXPECT_TRUE(house.door->get<OpenCloseDoor>()->doorOpen);
}

// Chasing a player behind a shut door: it stands at the door and its limb beats it down,
// five blows of 20 (one a swing: the mother's takes 1.6 s), then it goes through after him.
TEST_P(EnemyRoundTest, AChaseBeatsDownAClosedDoorAndGoesThrough) {
    other().root->setActive(false);
    EnemyFigure& f = figure();
    Chaser& c = *f.controller;
    putPlayer({16, 0, 5});
    f.root->transform.setPosition({4, 0, 5});
    t.step();
    c.seePlayer = true;  // it saw him go in and shut the door
    c.playerVisibleTimer = 10;
    OpenCloseDoor& door = *house.door->get<OpenCloseDoor>();
    bool swung = false;
    ASSERT_TRUE(stepUntil(12, [&] {
        swung |= c.heldAtDoor && f.limb->get<eb::ClipPlayer>()->isPlaying(c.strikeClip);
        return door.doorDead;
    })) << "health left " << door.doorHealth;
    EXPECT_TRUE(swung) << "the blows came from the swing at the door";
    EXPECT_FALSE(house.door->get<eb::ClipPlayer>()->isPlaying("DoorOpenR")) << "beaten down, not opened";
    EXPECT_LE(door.doorHealth, 0);
    // Seconds at the door, one line: said when the ray meets it, not in every frame it stays.
    EXPECT_EQ(t.logCount("See innerDoor"), GetParam() ? 1 : 0) << "the baby says what it meets";
    ASSERT_TRUE(stepUntil(4, [&] { return f.root->transform.position().x > 11; })) << "through the smashed door";
}

// A door it cannot open: it stands, and after its stuck seconds walks to another waypoint on
// the mesh, never through the door.
TEST_P(EnemyRoundTest, AStuckEnemyPicksANewWaypointAndNeverPassesALockedDoor) {
    other().root->setActive(false);
    EnemyFigure& f = figure();
    Chaser& c = *f.controller;
    house.door->tag = "doorLocked";
    putPlayer({25, 0, 17});
    f.root->transform.setPosition({4, 0, 5});
    t.step();
    c.number = 3;  // (25, 0, 5): the short way runs through the door
    c.newNav();
    ASSERT_TRUE(stepUntil(10, [&] { return t.logged("Stuck: new waypoint"); }));
    const glm::vec3 stoodAt = f.root->transform.position();
    EXPECT_LT(flat(stoodAt, EnemyTestHouse::kDoorway), 2.0f) << "it stood at the door";
    float walkedOff = 0;
    for (int i = 0; i < 60 * 20; ++i) {
        t.step();
        const glm::vec3 p = f.root->transform.position();
        walkedOff = std::max(walkedOff, flat(p, stoodAt));
        ASSERT_FALSE(p.x > 9.7f && p.x < 10.3f && p.z > 4.2f && p.z < 5.8f) << "in the locked doorway at frame " << i;
    }
    EXPECT_GT(walkedOff, 3) << "it went to its new waypoint";
    EXPECT_FALSE(house.door->get<eb::ClipPlayer>()->isPlayingAny());
}

}  // namespace
}  // namespace game
