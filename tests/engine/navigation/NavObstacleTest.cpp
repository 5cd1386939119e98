/*
 * Checks that box obstacles cut the navigation mesh while the game runs, and that the cut goes
 * away again. A test changes an obstacle's carving flag, pose or active state, steps the world so
 * that the change is taken up, and then queries the mesh or watches an agent. Agents are judged by
 * where their planned corners or their walked trail cross z = 0, the line of the two doorways.
 * Tests that run a table of cases build a new scene for each row, so one row's cut cannot show up
 * in the next.
 */
#include "engine/navigation/NavObstacle.h"

#include <cmath>
#include <limits>

#include "engine/core/Rotation.h"
#include "tests/engine/navigation/NavFixture.h"

namespace eb::nav_test {
namespace {

class NavObstacleTest : public NavFixture {
protected:
    // A door stop filling the near doorway of the two-door layout.
    NavObstacle& nearDoorStop() {
        // The carving flag is not touched here: tests first look at the open doorway and then
        // switch it on themselves.
        auto& stop = world.create("DoorStop").add<NavObstacle>();
        stop.transform().setPosition({kNearDoorX, 1, 0});
        // Centred at y = 1 with a height of 2, the box stands on the floor, and its 0.4 depth lies
        // across the wall line.
        stop.size = {2, 2, 0.4f};
        return stop;
    }
    // The way ahead of the agent goes through the near doorway.
    static bool passesNearDoor(const NavAgent& agent) {
        // Starts from where the agent stands now, so the stretch it is already walking is tested
        // too.
        glm::vec3 a = agent.transform().position();
        for (const glm::vec3& b : agent.pathCorners()) {
            // The first segment to change sides decides. From (0, -6) to (4, 2) in x and z the
            // crossing is 6/8 of the way, at x = 3. Ends on different sides have different z, so
            // the division is never by zero.
            if ((a.z < 0) != (b.z < 0)) return std::abs(a.x + (b.x - a.x) * (0 - a.z) / (b.z - a.z) - kNearDoorX) < 1;
            a = b;
        }
        // A path that stays on one side also gives false, so false alone does not prove the far
        // doorway was chosen. The tests therefore check the walked trail as well.
        return false;
    }
};

// Goes there with the near doorway carved and back with it open, so the same obstacle must both
// cut the mesh and give it back.
TEST_F(NavObstacleTest, CarvingTheDoorwaySendsTheAgentTheOtherWayAndUncarvingReopensIt) {
    twoDoorLayout();
    NavObstacle& stop = nearDoorStop();
    NavAgent& a = agent("Mother", {0, 0, -6});
    a.setDestination({0, 0, 6});
    t.step(10);
    ASSERT_TRUE(passesNearDoor(a)) << "the near doorway is the short way";

    stop.carving = true;
    t.step();  // the next frame already plans round it
    EXPECT_TRUE(stop.isCarving());
    EXPECT_FALSE(passesNearDoor(a));
    EXPECT_FALSE(nav.isOnMesh({kNearDoorX, 0, 0}));
    const std::vector<glm::vec3> there = walk(a, 20);
    EXPECT_NEAR(crossingX(there), kFarDoorX, 1.0f) << "it went through the far doorway";
    EXPECT_LT(flatDistance(a.transform().position(), {0, 0, 6}), 0.05f);
    EXPECT_TRUE(a.pathComplete());

    stop.carving = false;
    // The new goal and the cleared flag are both in place before the one step below, so the plan
    // it makes must already see the reopened doorway.
    a.setDestination({0, 0, -6});
    t.step();
    EXPECT_FALSE(stop.isCarving());
    EXPECT_TRUE(nav.isOnMesh({kNearDoorX, 0, 0}));
    EXPECT_TRUE(passesNearDoor(a));
    const std::vector<glm::vec3> back = walk(a, 20);
    EXPECT_NEAR(crossingX(back), kNearDoorX, 1.0f) << "the near doorway is open again";
}

// The agent keeps its destination here: the change of mesh by itself must make it plan again.
TEST_F(NavObstacleTest, CarvingMidWalkReplansAnAgentAlreadyOnItsWay) {
    twoDoorLayout();
    NavObstacle& stop = nearDoorStop();
    NavAgent& a = agent("Baby", {0, 0, -6});
    a.setDestination({0, 0, 6});
    t.step(60);  // well on its way to the near doorway
    // Still on the near side and short of the doorway, so there is a way left to change.
    ASSERT_LT(a.transform().position().z, -1.0f);
    const float before = glm::length(a.velocity());
    stop.carving = true;
    t.step();
    // The speed may fall by one frame's braking at most. With an acceleration of 6, for example,
    // that is 0.1, while a dropped path would show as a sudden halt.
    EXPECT_GE(glm::length(a.velocity()), before - a.acceleration / 60 - 1e-3f) << "the re-carved tile under it does not stop it";
    const std::vector<glm::vec3> trail = walk(a, 20);
    EXPECT_NEAR(crossingX(trail), kFarDoorX, 1.0f);
    EXPECT_LT(flatDistance(a.transform().position(), {0, 0, 6}), 0.05f);
}

// Probes the cut at points turned and stretched with the object, so an obstacle that ignored its
// yaw, scale or height would miss at least one of them.
TEST_F(NavObstacleTest, TheBoxFollowsItsObjectsPose) {
    struct Case {
        const char* what;
        glm::vec3 position;
        float yawDegrees;
        glm::vec3 scale;
    };
    // A 3 x 2 x 0.4 box: a point along its length is carved, a point beside it is not.
    const Case cases[] = {
        {"moved", {4, 1, 4}, 0, {1, 1, 1}},
        {"quarter turn", {-4, 1, 4}, 90, {1, 1, 1}},
        {"thirty degrees", {4, 1, -4}, 30, {1, 1, 1}},
        {"minus sixty degrees", {-4, 1, -4}, -60, {1, 1, 1}},
        {"scaled", {0, 1, 0}, 0, {2, 1, 1}},
        {"hanging lower than an agent's height", {4, 2.5f, 0}, 0, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        NavScene s;
        s.floor();
        auto& o = s.world.create("Stop").add<NavObstacle>();
        // Half the length is 1.5 and half the depth 0.2. The last row hangs at 2.5 with half a
        // height of 1, so its underside is at 1.5.
        o.size = {3, 2, 0.4f};
        o.carving = true;
        o.transform().setPosition(c.position);
        o.transform().setEulerAngles({0, c.yawDegrees, 0});
        o.transform().setLocalScale(c.scale);
        s.t.step();
        ASSERT_TRUE(o.isCarving()) << c.what;
        const glm::vec3 ground{c.position.x, 0, c.position.z};
        // The direction carries the turn and the scale is multiplied in by hand: 1.2 lies inside
        // the half length of 1.5, and 2.4 inside the 3 of the doubled box. Twice as far, 2.4 and
        // 4.8, is past the end even with the agent's radius added.
        const glm::vec3 along = o.transform().right() * (1.2f * c.scale.x);
        const glm::vec3 beside = o.transform().forward() * 1.2f;
        EXPECT_FALSE(s.nav.isOnMesh(ground)) << c.what;
        EXPECT_FALSE(s.nav.isOnMesh(ground + along)) << c.what;
        EXPECT_FALSE(s.nav.isOnMesh(ground - along)) << c.what;
        EXPECT_TRUE(s.nav.isOnMesh(ground + beside)) << c.what;
        EXPECT_TRUE(s.nav.isOnMesh(ground - beside)) << c.what;
        EXPECT_TRUE(s.nav.isOnMesh(ground + along + along)) << c.what << ": beyond its end";
    }
}

TEST_F(NavObstacleTest, ABoxAboveHeadHeightLeavesTheFloor) {
    floor();
    auto& high = world.create("Lamp").add<NavObstacle>();
    high.size = {3, 0.4f, 3};
    high.carving = true;
    // With half a height of 0.2, the underside hangs 0.3 above the agent's head, whatever height
    // the settings hold.
    high.transform().setPosition({0, nav.settings.agentHeight + 0.5f, 0});
    t.step();
    EXPECT_TRUE(nav.isOnMesh({0, 0, 0}));
}

// One step must both restore the doorway the obstacle left and cut the one it moved to, otherwise
// a moving obstacle would leave holes behind it.
TEST_F(NavObstacleTest, MovingTheObjectMovesTheCut) {
    twoDoorLayout();
    NavObstacle& stop = nearDoorStop();
    stop.carving = true;
    t.step();
    EXPECT_FALSE(nav.isOnMesh({kNearDoorX, 0, 0}));
    stop.transform().setPosition({kFarDoorX, 1, 0});
    t.step();
    EXPECT_TRUE(nav.isOnMesh({kNearDoorX, 0, 0}));
    EXPECT_FALSE(nav.isOnMesh({kFarDoorX, 0, 0}));
}

TEST_F(NavObstacleTest, HiddenOrDestroyedObstaclesStopCarving) {
    twoDoorLayout();
    NavObstacle& stop = nearDoorStop();
    stop.carving = true;
    t.step();
    ASSERT_FALSE(nav.isOnMesh({kNearDoorX, 0, 0}));

    stop.object().setActive(false);
    t.step();
    EXPECT_TRUE(nav.isOnMesh({kNearDoorX, 0, 0})) << "hidden";
    stop.object().setActive(true);
    t.step();
    EXPECT_FALSE(nav.isOnMesh({kNearDoorX, 0, 0})) << "shown again";

    // The reference must not be used after this, so the check below asks the mesh alone.
    world.destroy(stop.object());
    t.step(2);
    EXPECT_TRUE(nav.isOnMesh({kNearDoorX, 0, 0})) << "destroyed";
}

// A box that cannot be carved is reported and skipped, leaving the floor whole under it.
TEST_F(NavObstacleTest, BadBoxesLogByNameAndDoNotCarve) {
    struct Case {
        const char* what;
        glm::vec3 size;
        glm::vec3 position;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"zero size", {0, 2, 2}, {0, 1, 0}},
        {"negative size", {2, -1, 2}, {0, 1, 0}},
        {"not a number in the size", {nan, 2, 2}, {0, 1, 0}},
        {"not a number in the position", {2, 2, 2}, {nan, 1, 0}},
    };
    for (const Case& c : cases) {
        NavScene s;
        s.floor();
        auto& o = s.world.create("BadStop").add<NavObstacle>();
        o.size = c.size;
        o.carving = true;
        o.transform().setPosition(c.position);
        // Three steps with the bad values still in place, so a count of one shows that the message
        // is not repeated every frame.
        s.t.step(3);
        EXPECT_EQ(s.t.logCount("NavObstacle on 'BadStop'"), 1) << c.what;
        EXPECT_FALSE(o.isCarving()) << c.what;
        EXPECT_TRUE(s.nav.isOnMesh({0, 0, 0})) << c.what;
    }
}

}  // namespace
}  // namespace eb::nav_test
