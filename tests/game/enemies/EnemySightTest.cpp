// The eyes of the mother and the baby: reach by the flashlight, the back eye, a dead eye, a
// wall between, the baby's log line and the after-glow.

#include "EnemyFixture.h"

namespace game {
namespace {

using test::EnemyFigure;
using test::OpenFloorTest;

class EnemySightTest : public OpenFloorTest {
protected:
    // An enemy at the origin facing +z that stands still; eyes 0.2 ahead of and behind it.
    EnemyFigure enemy(bool baby) {
        EnemyFigure f = baby ? test::addBaby(t.world, {0, 0, 0}) : test::addMother(t.world, {0, 0, 0});
        f.root->get<eb::NavAgent>()->setEnabled(false);
        f.controller->yellowRay1.reset();
        return f;
    }
};

TEST_F(EnemySightTest, ReachAlongTheAxisFollowsTheFlashlight) {
    struct Case {
        bool baby;
        float reach;        // eyeDistance: 20 with the light on, 2 with it off
        float surface;      // how far ahead of the eye his capsule begins
        bool back;          // he stands behind the enemy
        bool dead;
        bool seen;
    };
    const Case cases[] = {
        {false, 20, 19.5f, false, false, true},  {false, 20, 20.5f, false, false, false},
        {false, 2, 1.5f, false, false, true},    {false, 2, 2.5f, false, false, false},
        {true, 20, 19.5f, false, false, true},   {true, 2, 1.5f, false, false, true},
        {true, 2, 2.5f, false, false, false},    {false, 20, 5, true, false, true},
        {true, 2, 1.5f, true, false, true},      {false, 20, 3, false, true, false},
        {true, 20, 3, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.baby ? "baby" : "mother") << " reach " << c.reach << " at " << c.surface
                                        << (c.back ? " behind" : "") << (c.dead ? " dead" : ""));
        EnemyFigure f = enemy(c.baby);
        for (EnemySight* eye : {f.frontEye, f.backEye}) {
            eye->eyeDistance = c.reach;
            eye->robotIsDead = c.dead;
        }
        const float z = (0.2f + c.surface + 0.4f) * (c.back ? -1.0f : 1.0f);
        eb::SceneObject& player = addPlayer({0, 0.05f, z});
        t.world.log.clear();
        bool alerted = false;
        for (int i = 0; i < 30; ++i) {
            t.step();
            alerted |= f.controller->seePlayer;
        }
        EXPECT_EQ(alerted, c.seen);
        EnemySight& eye = c.back ? *f.backEye : *f.frontEye;
        EXPECT_EQ(eye.seePlayerTemp, c.seen);
        EXPECT_EQ(t.logCount("See the Player"), c.seen && c.baby ? 1 : 0) << "only the baby's eye logs, once a sighting";
        t.world.destroyNow(player);
        t.world.destroyNow(*f.root);
    }
}

TEST_F(EnemySightTest, AWallBetweenHidesHim) {
    EnemyFigure f = enemy(false);
    auto& wall = t.world.create("Wall");
    wall.transform.setPosition({0, 1.5f, 3});
    wall.add<eb::Collider>().makeBox({4, 3, 0.2f});
    addPlayer({0, 0.05f, 6});
    t.step(30);
    EXPECT_FALSE(f.controller->seePlayer);
    EXPECT_FALSE(f.frontEye->seePlayerTemp);
}

TEST_F(EnemySightTest, TheAfterGlowLastsTenSecondsFromTheLastSighting) {
    EnemyFigure f = enemy(false);
    EnemySight& eye = *f.frontEye;
    t.step();
    EXPECT_FALSE(eye.seePlayerTemp);
    EXPECT_FLOAT_EQ(eye.seePlayerTimer, 10) << "the default 0 is set to 10 at once";
    eb::SceneObject& player = addPlayer({0, 0.05f, 5});
    t.step();
    ASSERT_TRUE(eye.seePlayerTemp);
    EXPECT_NEAR(eye.seePlayerTimer, 10 - 1.0f / 60, 1e-4f);
    player.transform.setPosition({20, 0.05f, 0});  // out of sight
    t.stepSeconds(9.5f);
    EXPECT_TRUE(eye.seePlayerTemp);
    t.stepSeconds(1);
    EXPECT_FALSE(eye.seePlayerTemp);
    EXPECT_FLOAT_EQ(eye.seePlayerTimer, 10);
}

// The eye raises the flag every frame it sees him; only the enemy's own sight ray refills
// its memory.
TEST_F(EnemySightTest, TheEyeNeverRefillsTheMemory) {
    EnemyFigure f = enemy(false);
    addPlayer({0, 0.05f, 6});
    t.step();
    Chaser& c = *f.controller;
    ASSERT_TRUE(c.seePlayer);
    c.playerVisibleTimer = 5;
    t.step(60);
    EXPECT_NEAR(c.playerVisibleTimer, 4, 0.01f);
}

// The eye leaves its ray out only when no collider of an object tagged "Player" can meet it:
// a box set far off its object's origin, the origin out of reach, the box within it, is seen.
TEST_F(EnemySightTest, ABoxFarFromItsObjectsOriginIsSeenWhereItIs) {
    EnemyFigure f = enemy(false);
    eb::SceneObject& player = t.world.create("FarOrigin");
    player.tag = "Player";
    player.transform.setPosition({0, 0, 40});                           // twice the eye's reach
    player.add<eb::Collider>().makeBox({1, 3, 1}, {0, 1.5f, -30});     // 10 ahead of the eye
    t.step(2);
    EXPECT_TRUE(f.controller->seePlayer);
    EXPECT_TRUE(f.frontEye->seePlayerTemp);
}

}  // namespace
}  // namespace game
