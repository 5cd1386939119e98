// Ray casts, line casts and overlap tests.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/engine/physics/PhysicsFixtures.h"

namespace eb::testing {
namespace {

struct ShapeCase {
    const char* name;
    ColliderShape shape;
    friend void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.name; }
};

// A shape whose front, seen along +z from its centre line, lies half a unit before its centre.
Collider& unitShape(PhysicsTest& p, ColliderShape shape, const std::string& name, glm::vec3 position) {
    Collider& c = p.object(name, position).add<Collider>();
    switch (shape) {
        case ColliderShape::Box: c.makeBox({1, 1, 1}); break;
        case ColliderShape::Sphere: c.makeSphere(0.5f); break;
        case ColliderShape::Capsule: c.makeCapsule(0.5f, 2.0f); break;
        case ColliderShape::Mesh: {
            // A closed unit cube, as a triangle mesh.
            std::vector<glm::vec3> v;
            for (int i = 0; i < 8; ++i) v.emplace_back(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
            c.makeMesh(v, {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                           2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3});
            break;
        }
    }
    return c;
}

class RayShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(RayShapes, NearestHitWinsWithItsPointNormalAndDistance) {
    PhysicsTest p;
    unitShape(p, GetParam().shape, "Far", {0, 0, 9});
    unitShape(p, GetParam().shape, "Near", {0, 0, 5});  // made second, so creation order cannot decide
    const glm::vec3 origin{0, 0, 1};

    const auto hit = p.physics.raycast(origin, {0, 0, 1}, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name, "Near");
    EXPECT_EQ(hit->collider, hit->object->get<Collider>());
    EXPECT_NEAR(hit->distance, 5 - 0.5f - origin.z, 1e-3f);
    EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1, 1e-3f);
}

TEST_P(RayShapes, RayStartingInsideLeavesThatColliderUnhit) {
    PhysicsTest p;
    unitShape(p, GetParam().shape, "Around", {0, 0, 0});
    unitShape(p, GetParam().shape, "Beyond", {0, 0, 4});
    const auto hit = p.physics.raycast({0, 0, 0.1f}, {0, 0, 1}, 10);
    if (GetParam().shape == ColliderShape::Mesh) {
        // A mesh is a surface: from inside the ray meets its far wall.
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->object->name, "Around");
        EXPECT_NEAR(hit->distance, 0.4f, 1e-3f);
        return;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name, "Beyond");
}

INSTANTIATE_TEST_SUITE_P(Shapes, RayShapes,
                         ::testing::Values(ShapeCase{"Box", ColliderShape::Box}, ShapeCase{"Sphere", ColliderShape::Sphere},
                                           ShapeCase{"Capsule", ColliderShape::Capsule},
                                           ShapeCase{"Mesh", ColliderShape::Mesh}),
                         [](const auto& shapeCase) { return std::string(shapeCase.param.name); });

TEST(PhysicsWorldTest, MaximumDistanceCountsUpToItsLastDigit) {
    struct Case {
        float front;  // distance from the ray's origin to the box's face
        bool hits;
    };
    for (const Case c : {Case{3.99f, true}, Case{4.01f, false}, Case{4.0f - 1e-4f, true}}) {
        SCOPED_TRACE(c.front);
        PhysicsTest p;
        p.box("Book", {2, 1, c.front + 0.5f}, {1, 1, 1});
        const auto hit = p.physics.raycast({2, 1, 0}, {0, 0, 1}, 4.0f);
        EXPECT_EQ(hit.has_value(), c.hits);
        if (hit) {
            EXPECT_NEAR(hit->distance, c.front, 1e-4f);
        }
    }
}

TEST(PhysicsWorldTest, RaysHitRotatedScaledAndOffsetShapes) {
    PhysicsTest p;
    Collider& c = p.box("Door", {0, 0, 5}, {2, 2, 0.2f});
    c.setCentre({0, 0, 1});  // the panel hangs a unit in front of its hinge object
    c.object().transform.setEulerAngles({0, 90, 0});  // +z turns to +x: the panel is now at x = 1
    c.object().transform.setLocalScale({1, 1, 2});
    const auto hit = p.physics.raycast({-3, 0, 5}, {1, 0, 0}, 10);
    ASSERT_TRUE(hit);
    // Scaled centre: 2 units along the turned z axis; scaled thickness 0.4.
    EXPECT_NEAR(hit->point.x, 2 - 0.2f, 1e-3f);
    EXPECT_NEAR(hit->normal.x, -1, 1e-3f);
}

TEST(PhysicsWorldTest, TriggersArePassedThroughUnlessAskedFor) {
    PhysicsTest p;
    p.box("Zone", {0, 0, 3}, {2, 2, 2}).makeTrigger();
    p.box("Wall", {0, 0, 6}, {2, 2, 1});
    EXPECT_EQ(p.physics.raycast({0, 0, 0}, {0, 0, 1}, 10)->object->name, "Wall");
    QueryOptions withTriggers;
    withTriggers.hitTriggers = true;
    EXPECT_EQ(p.physics.raycast({0, 0, 0}, {0, 0, 1}, 10, withTriggers)->object->name, "Zone");
}

// Among many boxes, the nearest is found whatever order they were made in; and a fast body is
// hit where it is now, though its bounds in the broadphase are those of the step's start.
TEST(PhysicsWorldTest, RaysFindTheNearestAmongManyAndAFastBodyWhereItIsNow) {
    PhysicsTest p;
    for (int i = 0; i < 40; ++i) {
        const float z = static_cast<float>(40 - i) * 0.75f + 3;
        p.box("Crate" + std::to_string(40 - i), {static_cast<float>(i % 3) - 1, 0, z}, {0.5f, 0.5f, 0.5f});
    }
    auto first = p.physics.raycast({0, 0, 0}, {0, 0, 1}, 100);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->object->name, "Crate3");  // the nearest of the middle row, at z = 5.25
    EXPECT_NEAR(first->distance, 5.25f - 0.25f, 1e-4f);

    // Volumes that keep moving a little, so they share the broadphase's moving tree with the
    // body, some of them walked before it: their fronts lie between the body's front now and
    // its front at the step's start.
    PhysicsTest q;
    std::vector<SceneObject*> zones;
    for (int i = 0; i < 8; ++i) {
        Collider& zone = q.box("Zone" + std::to_string(i), {0, 0, 5.6f + 0.01f * static_cast<float>(i)}, {2, 2, 1});
        zone.makeTrigger().setMoves(true);
        zones.push_back(&zone.object());
    }
    SceneObject& ball = q.object("Ball", {0, 0, 5.5f});
    ball.add<Collider>().makeSphere(0.25f);
    auto& body = ball.add<RigidBody>();
    body.useGravity = false;
    body.setVelocity({0, 0, -30});  // half a unit a step, towards the ray's start
    QueryOptions withTriggers;
    withTriggers.hitTriggers = true;
    for (int i = 0; i < 4; ++i) {
        q.t.step();
        for (SceneObject* zone : zones) zone->transform.translate({i % 2 ? 0.001f : -0.001f, 0, 0});
        const float front = ball.transform.position().z - 0.25f;
        const auto hit = q.physics.raycast({0, 0, 0}, {0, 0, 1}, 20, withTriggers);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->object->name, "Ball") << i;
        EXPECT_NEAR(hit->distance, front, 1e-3f) << i;
    }
}

TEST(PhysicsWorldTest, IgnoredCasterColliderIsPassedThrough) {
    PhysicsTest p;
    Collider& eye = p.box("Enemy", {0, 0, 1}, {1, 1, 1});
    p.box("Player", {0, 0, 5}, {1, 1, 1});
    QueryOptions options;
    options.ignore = &eye;
    EXPECT_EQ(p.physics.raycast({0, 0, -1}, {0, 0, 1}, 10, options)->object->name, "Player");
}

TEST(PhysicsWorldTest, DirectionNeedNotBeUnitAndZeroOrNaNHitsNothing) {
    PhysicsTest p;
    p.box("Wall", {0, 0, 3}, {1, 1, 1});
    EXPECT_NEAR(p.physics.raycast({0, 0, 0}, {0, 0, 7}, 10)->distance, 2.5f, 1e-4f);
    EXPECT_FALSE(p.physics.raycast({0, 0, 0}, {0, 0, 0}, 10));
    EXPECT_FALSE(p.t.logged("ray cast"));  // a zero direction is a normal "look nowhere"
    EXPECT_FALSE(p.physics.raycast({0, 0, 0}, {0, NAN, 1}, 10));
    EXPECT_TRUE(p.t.logged("ray cast from (0, 0, 0) along (0, nan, 1)"));
}

TEST(PhysicsWorldTest, UnlimitedRayReachesFarGround) {
    PhysicsTest p;
    p.box("Terrain", {0, -500.5f, 0}, {10, 1, 10});
    const auto hit = p.physics.raycast({0, 0, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, -500, 1e-2f);
}

TEST(PhysicsWorldTest, LinecastStopsAtItsEndPoint) {
    PhysicsTest p;
    p.box("Pillar", {0, 0, 5}, {1, 1, 1});
    EXPECT_FALSE(p.physics.linecast({0, 0, 0}, {0, 0, 4.4f}));
    const auto hit = p.physics.linecast({0, 0, 0}, {0, 0, 4.6f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name, "Pillar");
}

TEST(PhysicsWorldTest, QueriesSeeSettingsMovesAndSwitchesMadeJustBefore) {
    PhysicsTest p;
    Collider& c = p.box("Crate", {0, 0, 5}, {1, 1, 1});
    c.setSize({1, 1, 3});  // set after add(): read when first used
    EXPECT_NEAR(p.physics.raycast({0, 0, 0}, {0, 0, 1}, 10)->distance, 3.5f, 1e-3f);

    c.object().transform.setPosition({0, 0, 8});
    EXPECT_NEAR(p.physics.raycast({0, 0, 0}, {0, 0, 1}, 10)->distance, 6.5f, 1e-3f);

    c.setEnabled(false);
    EXPECT_FALSE(p.physics.raycast({0, 0, 0}, {0, 0, 1}, 10));
    c.setEnabled(true);
    c.object().setActive(false);
    EXPECT_FALSE(p.physics.raycast({0, 0, 0}, {0, 0, 1}, 10));
    c.object().setActive(true);
    ASSERT_TRUE(p.physics.raycast({0, 0, 0}, {0, 0, 1}, 10));

    c.setSize({1, 1, 1});
    c.refresh();  // a built collider's new settings apply at the next step, or now with refresh()
    EXPECT_NEAR(p.physics.raycast({0, 0, 0}, {0, 0, 1}, 10)->distance, 7.5f, 1e-3f);

    p.world.destroy(c.object());
    p.t.step();
    EXPECT_FALSE(p.physics.raycast({0, 0, 0}, {0, 0, 1}, 10));
}

TEST(PhysicsWorldTest, ChildCollidersFollowAMovedParent) {
    PhysicsTest p;
    SceneObject& enemy = p.object("Enemy", {0, 0, 0});
    SceneObject& arm = p.world.create("Arm", &enemy);
    arm.transform.setLocalPosition({0, 0, 1});
    arm.add<Collider>().makeBox({0.2f, 0.2f, 0.2f});
    EXPECT_TRUE(p.physics.raycast({-1, 0, 1}, {1, 0, 0}, 2));
    enemy.transform.setPosition({0, 3, 0});
    EXPECT_FALSE(p.physics.raycast({-1, 0, 1}, {1, 0, 0}, 2));
    EXPECT_TRUE(p.physics.raycast({-1, 3, 1}, {1, 0, 0}, 2));
}

TEST(PhysicsWorldTest, OverlapTestsFindWhatTheyTouch) {
    PhysicsTest p;
    p.box("Near", {1, 0, 0}, {1, 1, 1});
    p.box("Far", {5, 0, 0}, {1, 1, 1});
    p.box("Zone", {0, 0, 1}, {1, 1, 1}).makeTrigger();

    const auto sphere = p.physics.overlapSphere({0, 0, 0}, 0.75f);
    ASSERT_EQ(sphere.size(), 1u);
    EXPECT_EQ(sphere[0]->object().name, "Near");

    QueryOptions withTriggers;
    withTriggers.hitTriggers = true;
    EXPECT_EQ(p.physics.overlapSphere({0, 0, 0}, 0.75f, withTriggers).size(), 2u);

    const auto capsule = p.physics.overlapCapsule({0, 0, 0}, {6, 0, 0}, 0.2f);
    EXPECT_EQ(capsule.size(), 2u);
}

}  // namespace
}  // namespace eb::testing
