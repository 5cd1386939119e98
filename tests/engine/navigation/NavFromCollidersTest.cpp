// The navigation mesh built from the level's real colliders, as a scene load builds it.

#include <gtest/gtest.h>

#include "NavFixture.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace eb {
namespace {

// Loads a level through the scene system and walks an agent across it, so the mesh comes from the
// same path a game level takes. Three objects look like obstacles, but just the wall may cut the
// mesh.
TEST(NavFromCollidersTest, AgentWalksRoundAColliderWallAndIgnoresTriggersAndBodies) {
    TestWorld t;
    t.world.scenes.add("Level", [](World& w) {
        // Hands back the collider itself, so a call can be chained into makeTrigger() or lead back
        // to the object to add a body.
        auto solid = [&w](const char* name, glm::vec3 centre, glm::vec3 size) -> Collider& {
            auto& o = w.create(name);
            o.transform.setPosition(centre);
            return o.add<Collider>().makeBox(size);
        };
        // The centre at -0.1 with a height of 0.2 puts the top face at y = 0, the height the
        // queries below use.
        solid("Floor", {0, -0.1f, 0}, {20, 0.2f, 20});
        solid("Wall", {2, 1, 0}, {16, 2, 0.2f});             // from x = -6 to the edge at +10
        solid("Zone", {-8, 1, 0}, {4, 2, 4}).makeTrigger();  // a trigger blocks nothing
        auto& crate = solid("Crate", {-8, 0.5f, -6}, {1, 1, 1});
        crate.object().add<RigidBody>();                     // a body is not level geometry
        auto& mother = w.create("Mother");
        mother.transform.setPosition({4, 0, -5});
        mother.add<NavAgent>().speed = 3.5f;
    });
    t.world.scenes.loadNow("Level");
    Navigation& nav = t.world.system<Navigation>();
    EXPECT_TRUE(nav.isOnMesh({-8, 0, 0}, 0.3f)) << "the trigger's ground stays walkable";
    EXPECT_TRUE(nav.isOnMesh({-8, 0, -6}, 0.3f)) << "the body's ground stays walkable";
    // A much tighter tolerance than above, so that walkable ground beside the thin wall cannot
    // answer for a point in its middle.
    EXPECT_FALSE(nav.isOnMesh({4, 0, 0}, 0.05f)) << "the wall is cut out";

    NavAgent& agent = *t.world.find("Mother")->get<NavAgent>();
    agent.stoppingDistance = 0.5f;
    agent.setDestination({4, 0, 5});
    bool wentRound = false;
    // Twenty seconds of frames at 60 a second. The way round x = -6 is about 22.4 units, or 6.4
    // seconds at speed 3.5, which leaves ample time to brake and stop.
    for (int i = 0; i < 60 * 20; ++i) {
        t.step();
        const glm::vec3 p = agent.transform().position();
        // One frame covers about 0.06 units, so the agent cannot skip the 0.6-deep band around z =
        // 0. The test is sticky: a single frame beyond the wall's end is enough.
        wentRound |= std::abs(p.z) < 0.3f && p.x < -5.5f;
    }
    EXPECT_TRUE(wentRound) << "the way from one side to the other goes round the wall's end";
    EXPECT_LE(nav_test::flatDistance(agent.transform().position(), {4, 0, 5}), 0.5f + 0.05f);
    EXPECT_EQ(agent.velocity(), glm::vec3(0));
}

// Each collider here sits on or under something that will move it later. Baking it in would leave
// a hole at the spot where it happened to stand at load.
TEST(NavFromCollidersTest, CollidersMovedByAgentsOrAnimationAreNotLevelGeometry) {
    TestWorld t;
    t.world.scenes.add("Level", [](World& w) {
        auto& floor = w.create("Floor");
        floor.transform.setPosition({0, -0.1f, 0});
        floor.add<Collider>().makeBox({20, 0.2f, 20});
        auto& enemy = w.create("Enemy");
        enemy.transform.setPosition({3, 0, 3});
        // The offset of 0.9 is half the capsule's height, so the object's origin is at its feet,
        // on the floor.
        enemy.add<Collider>().makeCapsule(0.4f, 1.8f, {0, 0.9f, 0});
        enemy.add<NavAgent>();
        auto& door = w.create("Door");  // the hinge is animated, the leaf is its child
        door.transform.setPosition({-3, 0, -3});
        door.add<ClipPlayer>();
        // The leaf has no ClipPlayer of its own, so its collider has to take its moving state from
        // the parent.
        auto& leaf = w.create("Leaf", &door);
        leaf.add<Collider>().makeBox({1.2f, 2, 0.1f}, {0, 1, 0});
    });
    t.world.scenes.loadNow("Level");
    Navigation& nav = t.world.system<Navigation>();
    EXPECT_TRUE(nav.isOnMesh({3, 0, 3}, 0.1f)) << "the enemy's own capsule cut a hole at its spawn";
    EXPECT_TRUE(nav.isOnMesh({-3, 0, -3}, 0.1f)) << "the door's leaf blocks its doorway for good";
    EXPECT_FALSE(t.world.find("Enemy")->get<Collider>()->isStaticGeometry());
    EXPECT_FALSE(t.world.find("Leaf")->get<Collider>()->isStaticGeometry());
    EXPECT_TRUE(t.world.find("Leaf")->get<Collider>()->isMoving());
    EXPECT_TRUE(t.world.find("Floor")->get<Collider>()->isStaticGeometry());
}

// Missing geometry is an error just when something in the scene needs the mesh. The system's mere
// presence does not count as a need.
TEST(NavFromCollidersTest, ASceneWithoutNavigationSaysNothingAboutItsGeometry) {
    TestWorld t;
    t.world.scenes.add("Menu", [](World& w) { w.create("Title"); });
    t.world.scenes.add("Broken", [](World& w) { w.create("Walker").add<NavAgent>(); });
    t.world.system<Navigation>();  // left from an earlier level
    t.world.scenes.loadNow("Menu");
    t.step(3);
    // The streamed text is evaluated on failure alone, when the log holds at least one line, so
    // back() is not called on an empty log.
    EXPECT_EQ(t.world.log.count(LogLevel::Error), 0) << t.world.log.lines().back().text;

    t.world.scenes.loadNow("Broken");  // an agent with nothing to walk on is still an error
    t.step();
    EXPECT_TRUE(t.logged("the scene has no static geometry to build from"));
}

}  // namespace
}  // namespace eb
