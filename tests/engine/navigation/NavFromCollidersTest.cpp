// The navigation mesh built from the level's real colliders, as a scene load builds it.

#include <gtest/gtest.h>

#include "NavFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace eb {
namespace {

TEST(NavFromCollidersTest, AgentWalksRoundAColliderWallAndIgnoresTriggersAndBodies) {
    TestWorld t;
    t.world.scenes.add("Level", [](World& w) {
        auto solid = [&w](const char* name, glm::vec3 centre, glm::vec3 size) -> Collider& {
            auto& o = w.create(name);
            o.transform.setPosition(centre);
            return o.add<Collider>().makeBox(size);
        };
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
    EXPECT_FALSE(nav.isOnMesh({4, 0, 0}, 0.05f)) << "the wall is cut out";

    NavAgent& agent = *t.world.find("Mother")->get<NavAgent>();
    agent.stoppingDistance = 0.5f;
    agent.setDestination({4, 0, 5});
    bool wentRound = false;
    for (int i = 0; i < 60 * 20; ++i) {
        t.step();
        const glm::vec3 p = agent.transform().position();
        wentRound |= std::abs(p.z) < 0.3f && p.x < -5.5f;
    }
    EXPECT_TRUE(wentRound) << "the way from one side to the other goes round the wall's end";
    EXPECT_LE(nav_test::flatDistance(agent.transform().position(), {4, 0, 5}), 0.5f + 0.05f);
    EXPECT_EQ(agent.velocity(), glm::vec3(0));
}

}  // namespace
}  // namespace eb
