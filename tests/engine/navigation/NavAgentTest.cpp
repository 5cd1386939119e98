/*
 * Checks how an agent plans, walks, turns, stops and reports faults, by stepping a world and
 * reading the agent's position, velocity, path state and log. A test usually lays out boxes, adds
 * an agent, gives it a destination and steps until it stands. Setting a destination only asks for
 * a path; the plan is made during a later step, so path results are read after stepping. Tests
 * with a table build a new scene for each row, so that no row inherits an agent, a mesh or a log
 * from the one before.
 */
#include "engine/navigation/NavAgent.h"

#include <cmath>
#include <limits>

#include "engine/core/Rotation.h"
#include "tests/engine/navigation/NavFixture.h"

namespace eb::nav_test {
namespace {

// Must equal the length of one TestWorld step, since the limits per frame are worked out from it:
// 90 degrees a second allows 1.5 degrees a frame.
constexpr float kFrame = 1.0f / 60.0f;

class NavAgentTest : public NavFixture {};

TEST_F(NavAgentTest, WalksRoundTheWallAndStandsAtTheStoppingDistance) {
    wallLayout();
    const glm::vec3 goal{2, 0, 5};
    NavAgent& a = agent("Mother", {2, 0, -5});
    a.stoppingDistance = 1.5f;
    a.setDestination(goal);
    EXPECT_TRUE(a.pathPending());

    const std::vector<glm::vec3> trail = walk(a, 20);
    // Start and goal are both at x = 2 and the wall runs from x = -6 to the floor's edge, so a
    // crossing below -6 can only be round the open end. A trail that never crosses gives 1e9 and
    // fails as well.
    EXPECT_LT(crossingX(trail), -6.0f) << "it went round the wall's end";
    for (const glm::vec3& p : trail) EXPECT_TRUE(nav.isOnMesh(p, 0.05f)) << "left the mesh at " << p.x << ", " << p.z;

    const glm::vec3 end = a.transform().position();
    EXPECT_NEAR(flatDistance(end, goal), 1.5f, 0.05f) << "stands at the stopping distance, not short of it";
    EXPECT_EQ(a.velocity(), glm::vec3(0));
    // Arriving does not drop the path; `walk` relies on this to tell an arrived agent from one
    // without a path.
    EXPECT_TRUE(a.hasPath());
    EXPECT_TRUE(a.pathComplete());
    EXPECT_LE(a.remainingDistance(), 1.5f + 0.01f);
    t.step(30);
    // Compared exactly, so even a tiny drift over these 30 frames is caught.
    EXPECT_EQ(a.transform().position(), end) << "it does not creep on";
    EXPECT_EQ(a.velocity(), glm::vec3(0));
}

TEST_F(NavAgentTest, ThePendingFirstPathNeverReadsAsArrived) {
    floor();
    NavAgent& a = agent("Mother", {0, 0, 0});
    a.stoppingDistance = 0.5f;
    a.setDestination({5, 0, 0});
    ASSERT_TRUE(a.pathPending());
    EXPECT_FALSE(a.remainingDistance() <= a.stoppingDistance) << "a patrol asking at once saw \"arrived\"";
    // Infinity fails every `<=` test against a stopping distance, whereas a 0 here would read as
    // arrived before there is any path.
    EXPECT_EQ(a.remainingDistance(), std::numeric_limits<float>::infinity());
    t.step();
    EXPECT_FALSE(a.pathPending());
    EXPECT_NEAR(a.remainingDistance(), 5.0f, 0.2f);  // planned, one frame walked
}

TEST_F(NavAgentTest, SpeedAndAccelerationBoundTheMotion) {
    struct Case {
        float speed, acceleration;
    };
    // Top speed is reached after 0.25, 1.75 and 0.15 s. The slowest start needs about 3 units of
    // the 22.6 unit diagonal, so each row has room to reach its speed.
    const Case cases[] = {{2, 8}, {3.5f, 2}, {6, 40}};
    for (const Case& c : cases) {
        NavScene s;
        s.floor();
        NavAgent& a = s.agent("Walker", {-8, 0, -8});
        a.speed = c.speed;
        a.acceleration = c.acceleration;
        a.setDestination({8, 0, 8});
        float previous = 0;
        float fastest = 0;
        // The velocity is still zero before the first step, so standing counts as the end only
        // once i is above 1. The limit of 1200 frames, 20 s, ends the loop if the agent never
        // stops.
        for (int i = 0; i < 1200 && !(i > 1 && a.velocity() == glm::vec3(0)); ++i) {
            s.t.step();
            const float v = glm::length(a.velocity());
            EXPECT_LE(v, c.speed + 1e-3f) << "speed " << c.speed << " frame " << i;
            // The absolute difference holds braking to the same limit as speeding up: with an
            // acceleration of 8 that is about 0.133 a frame, plus a little slack for rounding.
            EXPECT_LE(std::abs(v - previous), c.acceleration * kFrame * 1.02f + 1e-3f) << "speed " << c.speed << " frame " << i;
            previous = v;
            fastest = std::max(fastest, v);
        }
        EXPECT_GT(fastest, 0.95f * c.speed) << "reaches its speed on a long straight";
        EXPECT_LT(flatDistance(a.transform().position(), {8, 0, 8}), 0.05f) << "speed " << c.speed;
    }
}

TEST_F(NavAgentTest, TurnsTheBodyOnlyWhenAllowed) {
    struct Case {
        bool turnBody;
        float angularSpeed;
    };
    const Case cases[] = {{true, 90}, {true, 720}, {false, 720}};
    for (const Case& c : cases) {
        NavScene s;
        s.floor();
        NavAgent& a = s.agent("Walker", {-8, 0, 0});
        a.turnBody = c.turnBody;
        a.angularSpeed = c.angularSpeed;
        const glm::quat start = a.transform().rotation();  // facing +z; it walks along +x
        a.setDestination({8, 0, 0});
        // 150 frames are 2.5 s, and the quarter turn from +z to +x takes 1 s at 90 degrees a
        // second, so the slower row finishes its turn too.
        for (int i = 0; i < 150; ++i) {
            const glm::quat before = a.transform().rotation();
            s.t.step();
            EXPECT_LE(angleBetween(before, a.transform().rotation()), c.angularSpeed * kFrame + 0.01f);
        }
        if (c.turnBody)
            EXPECT_LT(angleBetween(a.transform().forward(), kRight), 1.0f) << "faces where it walks";
        else
            EXPECT_EQ(a.transform().rotation(), start);
    }
}

TEST_F(NavAgentTest, StopBrakesAndResumeGoesOn) {
    floor();
    NavAgent& a = agent("Walker", {-8, 0, 0});
    a.setDestination({8, 0, 0});
    t.step(60);
    // Makes sure that the agent is really moving, or the braking below would prove nothing.
    ASSERT_GT(glm::length(a.velocity()), 1.0f);
    a.stop();
    int braking = 0;
    // The limit of 120 frames turns an agent that never stops into a failed check instead of an
    // endless loop.
    while (a.velocity() != glm::vec3(0) && braking < 120) {
        t.step();
        ++braking;
    }
    EXPECT_LT(braking, 120);
    EXPECT_GT(braking, 1) << "it brakes with its acceleration, not at once";
    const glm::vec3 held = a.transform().position();
    t.step(30);
    EXPECT_EQ(a.transform().position(), held);
    // The path outlives the stop, which is why `resume` needs no new destination.
    EXPECT_TRUE(a.hasPath());

    a.resume();
    walk(a, 10);
    EXPECT_LT(flatDistance(a.transform().position(), {8, 0, 0}), 0.05f);
}

TEST_F(NavAgentTest, SpeedZeroStandsAndResetPathForgets) {
    floor();
    NavAgent& a = agent("Walker", {-8, 0, 0});
    a.setDestination({8, 0, 0});
    t.step(30);
    a.speed = 0;  // the patrol sets the speed to 0 while it picks its next waypoint
    t.step(60);
    EXPECT_EQ(a.velocity(), glm::vec3(0));
    // The speed comes back before the path is dropped, so standing still afterwards is due to the
    // missing path and not to a speed of 0.
    a.speed = 3.5f;
    a.resetPath();
    t.step(60);
    EXPECT_FALSE(a.hasPath());
    EXPECT_EQ(a.velocity(), glm::vec3(0));
    // Without a path the distance is 0, which also passes an arrival test, so a caller has to ask
    // `hasPath` as well.
    EXPECT_EQ(a.remainingDistance(), 0);
}

TEST_F(NavAgentTest, RelocationsWarpTheAgent) {
    enum class How { Warp, SetByHand, HideMoveShow };
    struct Case {
        const char* what;
        How how;
    };
    const Case cases[] = {
        {"warp", How::Warp},
        {"transform set by hand", How::SetByHand},
        {"hidden, moved and shown again", How::HideMoveShow},
    };
    const glm::vec3 spot{5, 0, 6};
    for (const Case& c : cases) {
        NavScene s;
        s.wallLayout();
        NavAgent& a = s.agent("Baby", {2, 0, -5});
        // The only destination set in this test. After each kind of move the agent has to keep it
        // and plan again from the new spot.
        a.setDestination({-8, 0, 8});
        s.t.step(30);
        switch (c.how) {
            case How::Warp: EXPECT_TRUE(a.warp(spot)) << c.what; break;
            case How::SetByHand: a.transform().setPosition(spot); break;
            // The position changes while the agent is inactive, so the jump has to be noticed when
            // it is shown again.
            case How::HideMoveShow:
                a.object().setActive(false);
                a.transform().setPosition(spot);
                a.object().setActive(true);
                break;
        }
        s.t.step();
        // The agent may already walk for one frame after the move, so it can be off the spot by
        // one frame's distance.
        EXPECT_LT(flatDistance(a.transform().position(), spot), a.speed * kFrame + 1e-3f) << c.what;
        // From the new spot, on the far side of the wall, the way is straight: no detour.
        const std::vector<glm::vec3> trail = s.walk(a, 10);
        // Spot and goal both lie at positive z. An agent still following its old route would
        // return to the near side, where z is negative.
        for (const glm::vec3& p : trail) EXPECT_GT(p.z, 0) << c.what;
        EXPECT_LT(flatDistance(a.transform().position(), {-8, 0, 8}), 0.05f) << c.what;
        EXPECT_EQ(s.world.log.count(LogLevel::Error), 0) << c.what;
    }
}

TEST_F(NavAgentTest, OffTheMeshOrNotANumberLogsByNameAndWaits) {
    floor();
    NavAgent& a = agent("Baby", {0, 0, 0});
    a.setDestination({5, 0, 5});
    t.step(10);
    const glm::vec3 before = a.transform().position();

    EXPECT_FALSE(a.warp({40, 0, 40}));
    EXPECT_TRUE(t.logged("NavAgent on 'Baby': warp to (40, 0, 40) is off the navigation mesh"));
    // A refused warp leaves the agent where it was.
    EXPECT_EQ(a.transform().position(), before);

    // Setting the transform is not refused as a warp is: the agent stays where it was put, stands
    // still and reports it once over ten frames.
    a.transform().setPosition({40, 0, 40});  // moved by hand off the mesh
    t.step(10);
    EXPECT_EQ(t.logCount("NavAgent on 'Baby': it stands at (40, 0, 40), off the navigation mesh"), 1) << "said once";
    EXPECT_FALSE(a.isOnMesh());
    EXPECT_EQ(a.velocity(), glm::vec3(0));
    EXPECT_EQ(a.transform().position(), glm::vec3(40, 0, 40));

    const float nan = std::numeric_limits<float>::quiet_NaN();
    a.transform().setPosition({nan, 0, 0});
    t.step(3);
    EXPECT_EQ(t.logCount("NavAgent on 'Baby': its position (nan, 0, 0) is not a number"), 1);
    EXPECT_EQ(a.velocity(), glm::vec3(0));

    // No new destination is given; the one from the start, (5, 0, 5), has to survive both bad
    // positions.
    a.transform().setPosition({1, 0, 1});  // and back onto it
    walk(a, 10);
    EXPECT_LT(flatDistance(a.transform().position(), {5, 0, 5}), 0.05f);
}

TEST_F(NavAgentTest, BadDestinationsLogByName) {
    floor();
    // The floor ends at x = 10 and the island starts at 14, so no path joins them.
    box("Island", {14, -0.2f, -3}, {20, 0, 3});
    NavAgent& a = agent("Mother", {0, 0, 0});

    // A destination that is not a number is refused in the call itself. The two below are only
    // found out during planning, so their messages are checked after stepping.
    EXPECT_FALSE(a.setDestination({std::numeric_limits<float>::quiet_NaN(), 0, 0}));
    EXPECT_TRUE(t.logged("NavAgent on 'Mother': destination (nan, 0, 0) is not a number"));

    a.setDestination({0, 0, 60});
    t.step(5);
    EXPECT_TRUE(t.logged("NavAgent on 'Mother': destination (0, 0, 60) is not near the navigation mesh"));
    EXPECT_EQ(a.velocity(), glm::vec3(0));

    a.setDestination({17, 0, 0});  // on the island: walks to the near edge and stands
    walk(a, 10);
    EXPECT_EQ(t.logCount("NavAgent on 'Mother': destination (17, 0, 0) cannot be reached"), 1);
    EXPECT_FALSE(a.pathComplete());
    EXPECT_EQ(a.velocity(), glm::vec3(0));
    // It stops just inside the floor's edge at x = 10, the nearest it can get to the island.
    EXPECT_GT(a.transform().position().x, 9);
    EXPECT_LT(a.transform().position().x, 10);
}

TEST_F(NavAgentTest, FaultsRepeatedEveryFrameOrReplanAreSaidOnce) {
    floor();
    NavAgent& a = agent("Mother", {0, 0, 0});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The two faults alternate, so remembering only the last message would not be enough: it would
    // log twenty lines where two are expected.
    for (int i = 0; i < 10; ++i) {  // a chaser whose target went bad sets it every frame
        a.setDestination({nan, 0, 0});
        a.warp({nan, 0, 0});
        t.step();
    }
    EXPECT_EQ(t.logCount("NavAgent on 'Mother': destination (nan, 0, 0) is not a number"), 1);
    EXPECT_EQ(t.logCount("NavAgent on 'Mother': warp to (nan, 0, 0) is not a number"), 1);
}

TEST_F(NavAgentTest, NoMeshLogsByNameAndStands) {
    // No floor is laid out first, so there is nothing to build a mesh from.
    NavAgent& a = agent("Mother", {0, 0, 0});
    a.setDestination({5, 0, 5});
    t.step(5);
    EXPECT_EQ(t.logCount("NavAgent on 'Mother': there is no navigation mesh"), 1);
    EXPECT_EQ(a.velocity(), glm::vec3(0));
    EXPECT_EQ(a.transform().position(), glm::vec3(0));
}

TEST_F(NavAgentTest, HiddenOrDestroyedAgentsLeaveCleanly) {
    floor();
    NavAgent& hidden = agent("Hidden", {-8, 0, -2});
    NavAgent& doomed = agent("Doomed", {-8, 0, 0});
    NavAgent& walker = agent("Walker", {-8, 0, 2});
    // Each agent goes 16 units along x in its own lane, 2 units from the next.
    for (NavAgent* a : {&hidden, &doomed, &walker}) a->setDestination(a->transform().position() + glm::vec3(16, 0, 0));
    t.step(20);

    hidden.object().setActive(false);
    // Hiding clears the velocity at once, without a step.
    EXPECT_EQ(hidden.velocity(), glm::vec3(0));
    const glm::vec3 held = hidden.transform().position();
    // The reference `doomed` must not be used from here on.
    world.destroy(doomed.object());
    t.step(20);
    EXPECT_EQ(hidden.transform().position(), held) << "a hidden agent does not move";

    hidden.object().setActive(true);
    // `walk` steps the whole world, so the hidden agent, now shown again, moves along while the
    // walker is awaited. It still has the destination it was given before it was hidden.
    walk(walker, 10);
    walk(hidden, 10);
    EXPECT_LT(flatDistance(walker.transform().position(), {8, 0, 2}), 0.05f);
    EXPECT_LT(flatDistance(hidden.transform().position(), {8, 0, -2}), 0.05f);
    EXPECT_EQ(world.log.count(LogLevel::Error), 0);
}

TEST_F(NavAgentTest, ChasingAMovingTargetFollowsIt) {
    wallLayout();
    NavAgent& a = agent("Mother", {2, 0, -5});
    a.stoppingDistance = 1;
    glm::vec3 target{-8, 0, -5};
    // The target walks round the wall's end and away on the far side; the chaser keeps after it.
    for (int i = 0; i < 600; ++i) {
        // The target covers 10 units and then 12, in 300 frames each: 2 and then 2.4 units a
        // second. It passes at x = -8, beyond the wall's end at -6.
        if (i < 300)
            target = glm::vec3(-8, 0, -5 + 10 * static_cast<float>(i) / 300);
        else
            target = glm::vec3(-8 + 12 * static_cast<float>(i - 300) / 300, 0, 5);
        // A new destination every frame must not keep the agent from moving, though each one asks
        // for a new plan.
        a.setDestination(target);
        t.step();
    }
    // The target has stopped by now, and these two seconds let the chaser close up to its stopping
    // distance of 1.
    t.step(120);
    EXPECT_NEAR(flatDistance(a.transform().position(), target), 1, 0.05f);
    EXPECT_TRUE(a.pathComplete());
}

TEST_F(NavAgentTest, SameInputsGiveTheSamePositions) {
    // Builds everything anew on each call, so the second run can inherit nothing from the first.
    auto run = [] {
        NavScene s;
        s.twoDoorLayout();
        auto& stop = s.world.create("DoorStop").add<NavObstacle>();
        stop.transform().setPosition({0, 1, 0});
        // Centred at (0, 1, 0), this fills the near doorway, x from -1 to 1 and 2 high.
        stop.size = {2, 2, 0.4f};
        NavAgent& a = s.agent("Mother", {-5, 0, -6});
        NavAgent& b = s.agent("Baby", {5, 0, 6});
        a.speed = 2;
        b.speed = 2.5f;
        a.stoppingDistance = 1.8f;
        std::vector<glm::vec3> trail;
        for (int i = 0; i < 400; ++i) {
            a.setDestination(b.transform().position());
            b.setDestination(i < 200 ? glm::vec3(-5, 0, -6) : glm::vec3(9, 0, -9));
            // Off for frames 0 to 49, on for 50 to 99 and so on, so the mesh changes several times
            // while both agents are under way.
            stop.carving = (i / 50) % 2 == 1;
            s.t.step();
            trail.push_back(a.transform().position());
            trail.push_back(b.transform().position());
        }
        return trail;
    };
    const std::vector<glm::vec3> first = run();
    const std::vector<glm::vec3> second = run();
    ASSERT_EQ(first.size(), second.size());
    // Exact equality, with no tolerance. The assertion ends the test at the first difference,
    // which is the sample worth looking at.
    for (std::size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "sample " << i;
    // The samples alternate between the two agents, so the last one of the first agent is the
    // second from the end: 0 is compared with 798.
    EXPECT_NE(first.front(), first[first.size() - 2]) << "they did move";
}

}  // namespace
}  // namespace eb::nav_test
