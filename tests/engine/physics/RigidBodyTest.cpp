// Rigid bodies: velocity, gravity switch, frozen rotation, kinematic bodies and teleports.

#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixtures.h"

namespace eb::testing {
namespace {

// A capsule body five units up with no floor under it; a test that needs ground adds its own. The
// members are initialised in the order written, and the later two use ghost, so it has to stay
// first.
struct BodyTest : PhysicsTest {
    SceneObject& ghost = object("Velmora", {0, 5, 0});
    Collider& shape = ghost.add<Collider>().makeCapsule(0.4f, 1.8f);
    RigidBody& body = ghost.add<RigidBody>();
};

TEST(RigidBodyTest, VelocityWrittenIsTheVelocityMovedAndRead) {
    BodyTest b;
    b.body.useGravity = false;
    b.body.setVelocity({2, 0, -1});  // before the body exists: kept for it
    b.t.step(30);
    // 30 steps are half a second, so x reaches 1 and z reaches -0.5. Any damping would show here
    // and in the velocity below.
    EXPECT_NEAR(b.ghost.transform.position().x, 2 * 30 * b.dt(), 1e-3f);
    EXPECT_NEAR(b.ghost.transform.position().z, -1 * 30 * b.dt(), 1e-3f);
    EXPECT_NEAR(b.body.velocity().x, 2, 1e-4f);
    EXPECT_EQ(b.shape.body(), &b.body);
}

TEST(RigidBodyTest, GravitySwitchDecidesWhetherItFalls) {
    for (const bool gravity : {true, false}) {
        SCOPED_TRACE(gravity);
        BodyTest b;
        b.body.useGravity = gravity;
        b.t.step(30);
        if (gravity)
            EXPECT_LT(b.body.velocity().y, -4.0f);
        else
            EXPECT_EQ(b.ghost.transform.position().y, 5.0f);
    }
}

TEST(RigidBodyTest, FrozenRotationIsNeverTurnedByPhysics) {
    for (const bool frozen : {true, false}) {
        SCOPED_TRACE(frozen);
        BodyTest b;
        b.floor();
        b.body.freezeRotation = frozen;
        // Set before the first step, so the body starts out leaning. Landing off its centre then
        // tips the capsule over unless its rotation is frozen.
        b.ghost.transform.setEulerAngles({0, 0, 20});  // leaning: lands on its side's edge
        b.t.stepSeconds(2);
        const float turned = angleBetween(b.ghost.transform.rotation(), fromEuler({0, 0, 20}));
        if (frozen)
            EXPECT_NEAR(turned, 0, 0.01f);
        else
            EXPECT_GT(turned, 5);
    }
}

TEST(RigidBodyTest, MovedTransformTeleportsTheBodyAndKeepsItsVelocity) {
    BodyTest b;
    b.body.useGravity = false;
    b.body.setVelocity({1, 0, 0});
    b.t.step(5);
    b.ghost.transform.setPosition({-20, 1, 3});  // a teleport behind the player
    b.t.step();
    // One step of travel past the new place, -20 + 1/60. Had the step overwritten the transform
    // with the body's old place, x would be about 0.1.
    EXPECT_NEAR(b.ghost.transform.position().x, -20 + b.dt(), 1e-4f);
    EXPECT_NEAR(b.ghost.transform.position().z, 3, 1e-4f);
    EXPECT_NEAR(b.body.velocity().x, 1, 1e-4f);
}

TEST(RigidBodyTest, KinematicBodyFollowsItsTransformAndPushesOthers) {
    BodyTest b;
    b.body.isKinematic = true;
    SceneObject& crate = b.object("Crate", {1.5f, 5, 0});
    crate.add<Collider>().makeBox({1, 1, 1});
    // There is no floor, so without this the crate would drop out of the capsule's path.
    crate.add<RigidBody>().useGravity = false;
    for (int i = 0; i < 30; ++i) {
        // Moves 1.5 units in all. The capsule's side goes from 0.4 to 1.9 and the crate's near
        // face starts at 1.0, so the crate has to give way by about 0.9.
        b.ghost.transform.translate({0.05f, 0, 0});
        b.t.step();
    }
    EXPECT_NEAR(b.ghost.transform.position().y, 5, 1e-5f);  // no gravity for it
    EXPECT_GT(crate.transform.position().x, 1.5f + 0.5f);   // shoved along
}

TEST(RigidBodyTest, BadMassIsLoggedAndReplaced) {
    BodyTest b;
    b.body.mass = 0;
    b.t.step(10);
    EXPECT_TRUE(b.t.logged("RigidBody on 'Velmora': mass must be above zero"));
    EXPECT_LT(b.ghost.transform.position().y, 5);  // still simulated, with a mass of 1
    // The message is looked for without another step, so setVelocity() has to report the bad value
    // itself.
    b.body.setVelocity({NAN, 0, 0});
    EXPECT_TRUE(b.t.logged("RigidBody on 'Velmora': a velocity that is not a number ignored"));
}

}  // namespace
}  // namespace eb::testing
