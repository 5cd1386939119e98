// The patrol and chase logic of the mother and the baby on a bare floor: waypoint draws, the
// first-frame pick, the memory and its cuts, the door countdowns and the table of differences.

#include <array>
#include <map>

#include "EnemyFixture.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Random.h"
#include "engine/core/Rotation.h"

namespace game {
namespace {

using test::EnemyFigure;
using test::OpenFloorTest;

// Waypoints on a line far apart, so that at most one is near an enemy.
glm::vec3 lineOfWaypoints(int n) { return {static_cast<float>(n) * 12 - 90, 0, 30}; }

// The values in which the two enemies differ. The table test reads patrolSpeed after newNav, the
// three follow values during a chase, and the close turn's distance with the player beside the
// enemy.
struct Numbers {
    float followStoppingDistance, followSpeed, followWalkSpeed, closeTurnStoppingDistance, patrolSpeed;
};

// Lets one test body run for both enemies: build makes the figure, and the tests compare name with
// "baby" where the behaviour differs.
struct Kind {
    const char* name;
    EnemyFigure (*build)(eb::World&, glm::vec3);
    Numbers expected;
};

const Kind kKinds[] = {
    {"mother", test::addMother, {1.8f, 3.6f, 1.6f, 1.6f, 2.0f}},
    {"baby", test::addBaby, {1.5f, 3.7f, 2.0f, 1.3f, 2.5f}},
};

// The start draws a number from 1 to 28 and two numbers share a waypoint: 1 and 2 give Nav1, 27
// and 28 give Nav14. Over 2800 seeds that makes 200 per waypoint with a standard deviation near
// 14, so the limits of 140 and 260 leave more than four deviations on either side. The seeds are
// fixed, so a run repeats exactly.
TEST(ChaserDrawTest, StartDrawGivesEveryWaypointTheSameChance) {
    for (const bool baby : {false, true}) {
        std::map<std::string, int> counts;
        constexpr int kRuns = 2800;  // 200 expected per waypoint
        for (std::uint32_t seed = 1; seed <= kRuns; ++seed) {
            eb::World world;
            world.random.seed(seed);
            // The waypoints have to exist before sceneStart, which already picks one of them as
            // the target.
            for (int n = 1; n <= 14; ++n) world.create("Nav" + std::to_string(n));
            auto& enemy = world.create("Enemy");
            // The cast gives both branches a common type; references to the two controller classes
            // would not convert to each other.
            Chaser& c = baby ? static_cast<Chaser&>(enemy.add<AIfollow2>()) : enemy.add<AIfollow>();
            c.sceneStart();
            ASSERT_TRUE(c.target);
            const int k = static_cast<int>(c.number);
            ASSERT_TRUE(k >= 1 && k <= 28) << k;
            EXPECT_EQ(c.target->name, "Nav" + std::to_string((k + 1) / 2));
            ++counts[c.target->name];
        }
        // The map holds just the names that were drawn, so the loop below could not notice a
        // missing waypoint; the size check does.
        ASSERT_EQ(counts.size(), 14u) << "every waypoint is drawn";
        for (const auto& [name, count] : counts) {
            EXPECT_GT(count, 140) << name;
            EXPECT_LT(count, 260) << name;
        }
    }
}

TEST(ChaserDrawTest, LaterDrawsChooseOnlyAmongTheFirstSeven) {
    std::map<std::string, int> counts;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        eb::World world;
        world.random.seed(seed);
        for (int n = 1; n <= 14; ++n) world.create("Nav" + std::to_string(n));
        auto& c = world.create("Mother").add<AIfollow>();
        c.sceneStart();
        for (int i = 0; i < 350; ++i) {
            // A draw needs the timer on and at ten, so both are set again before every call.
            // Twenty seeds with 350 draws make 7000, or 1000 for each of seven waypoints.
            c.timerOnOff = true;
            c.timer = 10;
            c.randomNav();
            ++counts[c.target->name];
        }
    }
    // All fourteen waypoints exist in the world, so a draw beyond the seventh would add a name and
    // break this count.
    ASSERT_EQ(counts.size(), 7u);
    for (int n = 1; n <= 7; ++n) {
        const int count = counts["Nav" + std::to_string(n)];
        EXPECT_GT(count, 850) << n;  // 1000 expected
        EXPECT_LT(count, 1150) << n;
    }
}

TEST(ChaserDrawTest, RandomNavWaitsForTheLingerAndAnOpenTimer) {
    eb::World world;
    for (int n = 1; n <= 14; ++n) world.create("Nav" + std::to_string(n));
    auto& c = world.create("Mother").add<AIfollow>();
    c.sceneStart();
    const eb::SceneObject* start = c.target.get();
    // The two conditions are tested one at a time: first a time well past ten with the timer off,
    // then the timer on but a tenth of a second short.
    c.timerOnOff = false;
    c.timer = 12;
    c.randomNav();
    EXPECT_EQ(c.target.get(), start) << "the timer is off";
    c.timerOnOff = true;
    c.timer = 9.9f;
    c.randomNav();
    EXPECT_EQ(c.target.get(), start) << "still lingering";
    EXPECT_TRUE(c.waypointWaitTime);
}

class FirstFrameTest : public OpenFloorTest {};

TEST_F(FirstFrameTest, AStartNearTheFirstWaypointPicksAgainAtOnce) {
    for (const float away : {5.0f, 8.0f}) {
        SCOPED_TRACE(away);
        eb::TestWorld fresh;  // seed 1, as a scratch generator predicts
        fresh.world.time.fixedDeltaTime = 1.0f / 60.0f;
        fresh.world.create("Floor").add<eb::Collider>().makeBox({300, 0.2f, 300}, {0, -0.1f, 0});
        for (int n = 1; n <= 14; ++n) fresh.world.create("Nav" + std::to_string(n)).transform.setPosition(lineOfWaypoints(n));
        eb::Random predict(1);
        const int first = (predict.range(1, 29) + 1) / 2;
        EnemyFigure f = test::addMother(fresh.world, lineOfWaypoints(first) - glm::vec3(0, 0, away));
        fresh.step();
        Chaser& c = *f.controller;
        if (away < 7) {
            EXPECT_LE(c.number, 7) << "a second draw, among the first seven";
            EXPECT_EQ(c.target->name, "Nav" + std::to_string(static_cast<int>(c.number)));
        } else {
            EXPECT_EQ(c.target->name, "Nav" + std::to_string(first)) << "it walks to its first waypoint";
        }
        EXPECT_FALSE(c.timerOnOff) << "the timer stood at 15 and went back to 0";
        EXPECT_EQ(c.timer, 0);
    }
}

// A chasing enemy on the floor whose sight ray and agent are off, so that only the memory
// steps change playerVisibleTimer.
class MemoryTest : public OpenFloorTest {
protected:
    Chaser& chaser(const Kind& kind) {
        // The world lasts through the loop over both kinds, so the second pass finds the player
        // already there and must not add another.
        if (!t.world.find("Player")) addPlayer({6, 0.05f, 0});  // beside the enemy: neither eye nor ray sees him
        f = kind.build(t.world, {0, 0, 0});
        // With the sight ray left on, a hit could refill the memory in the middle of a
        // measurement. The agent is switched off next so that the enemy stays beside him.
        f.controller->yellowRay1.reset();
        f.root->get<eb::NavAgent>()->setEnabled(false);
        return *f.controller;
    }
    EnemyFigure f;
};

TEST_F(MemoryTest, HidingCutsTheMemoryOncePerHiding) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        Chaser& c = chaser(kind);
        // Sets by hand what an eye would report, with a memory that is neither full nor already at
        // the value of the cut.
        c.seePlayer = true;
        c.playerVisibleTimer = 8;
        t.step();
        ASSERT_FALSE(c.stopFollow) << "the chase is on";
        c.playerHiding = true;
        t.step();
        // The cut sets a fixed 4 rather than halving: further down, a memory of nearly 9 also
        // becomes 4, not 4.5. The frame that cuts takes no time off as well, hence the exact
        // comparison.
        EXPECT_FLOAT_EQ(c.playerVisibleTimer, 4);
        EXPECT_TRUE(c.reduseraTimerHiding);
        c.playerVisibleTimer = 9;  // as a sight-ray hit would refill it
        t.step();
        EXPECT_NEAR(c.playerVisibleTimer, 9 - 1.0f / 60, 1e-4f) << "no second cut in the same hiding";
        c.playerHiding = false;
        // One frame out of hiding clears the flag, which is what allows the next hiding to cut
        // again.
        t.step();
        EXPECT_FALSE(c.reduseraTimerHiding);
        c.playerHiding = true;
        t.step();
        EXPECT_FLOAT_EQ(c.playerVisibleTimer, 4) << "the light went on and off: one more cut";
        // The log is kept from one kind to the next, so the message is counted as a difference.
        const int before = t.logCount("Timer på 0");
        // Just longer than the 4 seconds left, so the refilled memory has lost little by the time
        // it is read.
        t.stepSeconds(4.1f);
        EXPECT_FALSE(c.seePlayer);
        EXPECT_EQ(t.logCount("Timer på 0"), before + 1);
        EXPECT_GT(c.playerVisibleTimer, 9.5f) << "refilled to 10";
        // Removed before the next kind is built, so that the two enemies do not meet on one floor.
        t.world.destroyNow(*f.root);
    }
}

// Left as it was, the baby refilled its memory only when its last ray missed the player, and
// cleared every later sighting at once.
TEST_F(MemoryTest, BothChaseAgainAfterTheMemoryRanOutWhileTheLastRaySawThePlayer) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        Chaser& c = chaser(kind);
        c.seePlayer = true;
        // Stays true throughout, because with the ray off nothing reports a miss; the refill must
        // not depend on one.
        c.PlayerVisible = true;
        c.playerVisibleTimer = 0.5f;
        const int before = t.logCount("Timer på 0");
        t.stepSeconds(1);
        ASSERT_FALSE(c.seePlayer);
        EXPECT_TRUE(c.PlayerVisible) << "no ray has missed him";
        EXPECT_EQ(t.logCount("Timer på 0"), before + 1);
        EXPECT_GT(c.playerVisibleTimer, 9) << "refilled";
        EXPECT_TRUE(c.stopFollow);
        c.seePlayer = true;  // an eye sees him again
        // Many frames rather than one, so that a sighting cleared again shortly after would be
        // noticed.
        t.stepSeconds(1);
        EXPECT_TRUE(c.seePlayer) << "the new sighting holds";
        EXPECT_FALSE(c.stopFollow) << "and starts a chase";
        t.world.destroyNow(*f.root);
    }
}

class DoorCountdownTest : public OpenFloorTest {};

TEST_F(DoorCountdownTest, CountdownsOpenAndCloseAfterTheirSecondsOfFrames) {
    struct Case {
        const char* tag;
        float seconds;
        const char* clip;
        float Chaser::*countdown;
    };
    const Case cases[] = {{"doorRclosed", 3, "DoorOpenR", &Chaser::seeClosedDoorTimer},
                          {"doorRopen", 5, "DoorCloseR", &Chaser::seeOpenDoorTimer}};
    for (const Kind& kind : kKinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << kind.name << " " << c.tag);
            t.world.log.clear();
            EnemyFigure f = kind.build(t.world, {0, 0, 0});
            f.root->get<eb::NavAgent>()->setEnabled(false);
            Chaser& m = *f.controller;
            auto& door = t.world.create("Door");
            door.tag = c.tag;
            door.transform.setPosition({0, 1.25f, 2});
            door.add<eb::Collider>().makeBox({2, 2.5f, 0.1f}).setMoves(true);
            auto& clips = door.add<eb::ClipPlayer>();
            for (const char* name : {"DoorOpenR", "DoorCloseR"}) clips.addClip(eb::KeyframeClip(name, 1, eb::WrapMode::Hold).position("", 0, {0, 1.25f, 2}));
            const float dt = 1.0f / 60;

            t.stepSeconds(c.seconds - 0.5f);
            EXPECT_NEAR(m.*c.countdown, 0.5f, 0.02f);
            EXPECT_FALSE(clips.isPlaying(c.clip));

            door.tag = "cabinetHdoorClosed";  // any other hit starts it over
            t.step();
            EXPECT_FLOAT_EQ(m.*c.countdown, c.seconds);
            door.tag = c.tag;
            t.step();
            EXPECT_FLOAT_EQ(m.*c.countdown, c.seconds - dt);

            door.setActive(false);  // the ray meets nothing
            t.step(30);
            door.setActive(true);
            EXPECT_FLOAT_EQ(m.*c.countdown, c.seconds - dt);
            m.seePlayer = true;  // the player is seen
            t.step();
            m.seePlayer = false;
            EXPECT_FLOAT_EQ(m.*c.countdown, c.seconds - dt);

            // From here the full countdown, one frame at a time.
            int frames = 1;
            while (!clips.isPlaying(c.clip) && frames < 600) {
                t.step();
                ++frames;
            }
            EXPECT_NEAR(frames * dt, c.seconds, 2.5f * dt) << "frames until " << c.clip;
            const bool baby = std::string(kind.name) == "baby";
            if (std::string(c.tag) == "doorRopen") {
                EXPECT_EQ(t.logged("See innerDoor OPEN"), baby) << "only the baby says so";
            }
            t.world.destroyNow(door);
            t.world.destroyNow(*f.root);
        }
    }
}

// The numbers and flags the two controllers differ in, from a chase of a player in front.
TEST_F(OpenFloorTest, TheMotherAndTheBabyDifferAsTheirTableSays) {
    // A closed hut at (30, 0, -30) where he can hide.
    for (const glm::vec3 side : {glm::vec3(2, 0, 0), glm::vec3(-2, 0, 0), glm::vec3(0, 0, 2), glm::vec3(0, 0, -2)}) {
        auto& wall = t.world.create("Hut");
        wall.transform.setPosition(glm::vec3(30, 1.5f, -30) + side);
        wall.add<eb::Collider>().makeBox(side.x != 0 ? glm::vec3(0.2f, 3, 4.2f) : glm::vec3(4.2f, 3, 0.2f));
    }
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        eb::SceneObject& player = addPlayer({0, 0.05f, 7});
        PlayerHealth& health = *player.get<PlayerHealth>();
        EnemyFigure f = kind.build(t.world, {0, 0, 0});
        Chaser& c = *f.controller;
        eb::NavAgent& agent = *f.root->get<eb::NavAgent>();
        const bool baby = std::string(kind.name) == "baby";
        t.step();
        EXPECT_TRUE(c.monsterHeadAnim->get<eb::ClipPlayer>()->isPlaying(baby ? "ManiacBabyHeadAnim" : "ManiacHeadAnim"));
        c.newNav();
        EXPECT_FLOAT_EQ(agent.speed, kind.expected.patrolSpeed);

        // The front eye sees him at 7: a chase.
        t.stepSeconds(0.3f);
        ASSERT_FALSE(c.stopFollow);
        ASSERT_TRUE(c.maniacMoving);
        EXPECT_FLOAT_EQ(agent.speed, kind.expected.followSpeed);
        EXPECT_FLOAT_EQ(agent.stoppingDistance, kind.expected.followStoppingDistance);
        EXPECT_FLOAT_EQ(c.animationHolder->get<eb::ClipPlayer>()->speed("Walk"), kind.expected.followWalkSpeed);
        EXPECT_TRUE(baby ? health.babyHuntingPlayer : health.momHuntingPlayer) << "its own hunting flag: the target is the player";
        EXPECT_EQ(health.momHuntingPlayer, true) << "the baby's chase raises the mother's flag too";
        EXPECT_EQ(t.logged("FOLLOW PLAYER!!"), !baby);
        EXPECT_EQ(t.logged("Stop Follow False"), !baby);
        // Written when the ray and the eye find him, not in each of the frames they stay on him.
        EXPECT_EQ(t.logCount("Hit Player"), baby ? 1 : 0);
        EXPECT_EQ(t.logCount("See the Player"), baby ? 1 : 0);

        // Beside him out of the ray's line the close turn sets its stopping distance.
        c.PlayerVisible = false;
        c.yellowRay1.reset();
        player.transform.setPosition(f.root->transform.position() + f.root->transform.right() * 2.5f);
        t.step();
        EXPECT_FLOAT_EQ(agent.stoppingDistance, kind.expected.closeTurnStoppingDistance);

        // Lost in the hut: the memory runs out, the chase ends.
        player.transform.setPosition({30, 0.05f, -30});
        t.stepSeconds(11);
        EXPECT_TRUE(c.stopFollow);
        EXPECT_EQ(t.logged("Stop Follow True"), !baby);
        if (baby) {
            EXPECT_FALSE(health.momHuntingPlayer) << "the baby's chase end lowers the mother's flag";
        }
        t.world.destroyNow(player);
        t.world.destroyNow(*f.root);
        t.world.log.clear();
    }
}


// The waypoint animation refresh flips at 3 units; at exactly 3 nothing happens.
TEST_F(OpenFloorTest, WaypointRefreshFlipsEitherSideOfThreeUnitsAndNotOnIt) {
    struct Case {
        float away;
        bool timerOn, stopBefore, stopAfter, logs;
    };
    const Case cases[] = {{2.9f, true, true, false, true}, {3.0f, true, true, true, false}, {8, false, false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.away);
        EnemyFigure f = test::addBaby(t.world, {0, 0, 0});
        f.root->get<eb::NavAgent>()->setEnabled(false);
        auto& spot = t.world.create("Spot");
        spot.transform.setPosition({0, 0, c.away});
        t.step();  // the start
        Chaser& b = *f.controller;
        b.target = &spot;
        b.timer = 0;
        b.timerOnOff = c.timerOn;
        b.waypointStop = c.stopBefore;
        t.world.log.clear();
        t.step();
        EXPECT_EQ(b.waypointStop, c.stopAfter);
        EXPECT_EQ(t.logged("15"), c.logs);
        t.world.destroyNow(spot);
        t.world.destroyNow(*f.root);
    }
}


// The eyes know where he is but the sight ray misses him: it follows and turns slowly towards
// him, and never attacks.
TEST_F(OpenFloorTest, SeenButNotInTheSightRayItTurnsTowardsHimAndDoesNotAttack) {
    addPlayer({2.5f, 0.05f, 0});  // at her right hand
    EnemyFigure f = test::addMother(t.world, {0, 0, 0});
    f.root->get<eb::NavAgent>()->setEnabled(false);
    f.controller->yellowRay1.reset();
    Chaser& c = *f.controller;
    c.playerVisibleTimer = 10;
    const auto angleToHim = [&] { return eb::angleBetween(f.root->transform.forward(), glm::vec3(1, 0, 0)); };
    const float before = angleToHim();
    for (int i = 0; i < 300; ++i) {
        c.seePlayer = true;  // as an eye would
        t.step();
        ASSERT_FALSE(c.attackingPlayer) << "frame " << i;
    }
    EXPECT_FALSE(c.stopFollow) << "it follows";
    EXPECT_LT(angleToHim(), before - 20) << "it has turned towards him";
    EXPECT_GT(angleToHim(), 10) << "slowly: 0.1 of the way per second";
}

}  // namespace
}  // namespace game
