// Collider settings: bad shapes and poses, and the static geometry handed to the navigation mesh.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Json.h"
#include "engine/scene/JsonFieldReader.h"
#include "tests/engine/physics/PhysicsFixtures.h"

namespace eb::testing {
namespace {

// Spoils one collider in a small world and checks that the failure stays local: it is logged once
// with the object's name and the reason, the collider drops out of raycasts and static geometry,
// and a body elsewhere still falls and comes to rest.
TEST(ColliderTest, BadShapeOrPoseIsLoggedByNameIgnoredAndTheWorldGoesOn) {
    struct Case {
        const char* name;
        std::function<void(Collider&)> spoil;
        const char* logged;
    };
    const Case cases[] = {
        {"zero-size box", [](Collider& c) { c.makeBox({1, 0, 1}); }, "a box needs three sides above zero"},
        {"mesh without triangles", [](Collider& c) { c.makeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}); },
         "a mesh collider needs triangles"},
        {"mesh index past its vertices", [](Collider& c) { c.makeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 7}); },
         "mesh triangle index 7"},
        {"sphere without radius", [](Collider& c) { c.makeSphere(0); }, "a sphere needs a radius above zero"},
        {"NaN in the transform", [](Collider& c) { c.object().transform.setPosition({NAN, 0, 3}); }, "NaN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so the log count below starts from nothing and no spoiled
        // collider carries over.
        PhysicsTest p;
        Collider& bad = p.box("Broken", {0, 0, 3}, {1, 1, 1});
        c.spoil(bad);
        // Stands behind the broken box on the same ray along +z. The ray can reach it only if the
        // broken collider left no shape at z = 3, where a sound unit box would be hit first.
        p.box("Good", {0, 0, 6}, {1, 1, 1});
        SceneObject& ball = p.object("Ball", {3, 2, 0});
        ball.add<Collider>().makeSphere(0.5f);
        ball.add<RigidBody>();
        p.floor(-1);

        p.t.stepSeconds(1.5f);  // long enough for the ball to fall 2.5 units and settle
        EXPECT_TRUE(p.t.logged("Collider on 'Broken'"));
        EXPECT_TRUE(p.t.logged(c.logged));
        EXPECT_EQ(p.t.logCount("Collider on 'Broken'"), 1);  // once, not every step
        EXPECT_EQ(p.physics.raycast({0, 0, 0}, {0, 0, 1}, 10)->object->name, "Good");
        // The floor's top is at -1 and the ball's radius is 0.5, so it rests with its centre at
        // -0.5.
        EXPECT_NEAR(ball.transform.position().y, -0.5f, 0.05f);  // the rest still simulates
        // Still and solid, yet not offered as static geometry, because its shape or pose could not
        // be used.
        EXPECT_FALSE(bad.isStaticGeometry());
    }
}

// However a built collider's settings are written (a setter, a make call, a field visitor as the
// scene loader and the inspector use), its shape takes them at the next step and not before.
TEST(ColliderTest, SettingsWrittenOnABuiltColliderApplyAtTheNextStep) {
    struct Case {
        const char* name;
        std::function<void(Collider&)> write;
    };
    // Each write has to bring the crate down across the ray at y = 0. With the crate's centre at
    // 0.6, a height of 2 puts its bottom at -0.4, the shifted centre lands on 0, a capsule 3 high
    // reaches -0.9 and a sphere of 0.7 reaches -0.1.
    const Case cases[] = {
        {"setSize", [](Collider& c) { c.setSize({1, 2, 1}); }},
        {"setCentre", [](Collider& c) { c.setCentre({0, -0.6f, 0}); }},
        {"setShape and setHeight", [](Collider& c) { c.setShape(ColliderShape::Capsule), c.setHeight(3); }},
        {"makeSphere", [](Collider& c) { c.makeSphere(0.7f); }},
        {"field visitor", [](Collider& c) {
             const Json entry{{"size", Json::array({1, 2, 1})}};
             JsonFieldReader reader(entry);
             c.fields(reader);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsTest p;
        Collider& crate = p.box("Crate", {0, 0.6f, 3}, {1, 1, 1});  // from 0.1 up: the ray below misses
        p.t.step();
        // Stops the test here if the ray already hits, since the later hit would then prove
        // nothing about the write.
        ASSERT_FALSE(p.physics.raycast({0, 0, 0}, {0, 0, 1}, 10));
        c.write(crate);
        EXPECT_FALSE(p.physics.raycast({0, 0, 0}, {0, 0, 1}, 10));  // the old shape until the step
        p.t.step();
        EXPECT_TRUE(p.physics.raycast({0, 0, 0}, {0, 0, 1}, 10));
    }
}

TEST(ColliderTest, FixedSettingsOrPoseBringTheColliderBack) {
    PhysicsTest p;
    // A side of zero makes this box unbuildable from the start, so the first step leaves nothing
    // for the ray to hit.
    Collider& c = p.box("Crate", {0, 0, 3}, {0, 1, 1});
    p.t.step();
    EXPECT_FALSE(p.physics.raycast({0, 0, 0}, {0, 0, 1}, 10));
    c.setSize({1, 1, 1});
    p.t.step();
    EXPECT_TRUE(p.physics.raycast({0, 0, 0}, {0, 0, 1}, 10));

    // Unlike a changed setting, a changed pose counts at the next query: no step runs between
    // these moves and their raycasts. The NaN takes the collider out and a finite position brings
    // it back without another write to its settings.
    c.object().transform.setPosition({0, NAN, 3});
    EXPECT_FALSE(p.physics.raycast({0, 0, 0}, {0, 0, 1}, 10));
    c.object().transform.setPosition({0, 0, 3});
    EXPECT_TRUE(p.physics.raycast({0, 0, 0}, {0, 0, 1}, 10));
}

TEST(ColliderTest, OnlyStillSolidEnabledCollidersAreStaticGeometry) {
    struct Case {
        const char* name;
        std::function<void(PhysicsTest&, Collider&)> make;
        bool isStatic;
    };
    // Apart from the last case, these are judged before any step has run, so the answer has to
    // come from the settings and the object's components alone.
    const Case cases[] = {
        {"solid box", [](PhysicsTest&, Collider&) {}, true},
        {"trigger", [](PhysicsTest&, Collider& c) { c.makeTrigger(); }, false},
        {"switched off", [](PhysicsTest&, Collider& c) { c.setEnabled(false); }, false},
        {"on a body", [](PhysicsTest&, Collider& c) { c.object().add<RigidBody>(); }, false},
        {"marked as moving", [](PhysicsTest&, Collider& c) { c.setMoves(true); }, false},
        {"moved after the first step",
         [](PhysicsTest& p, Collider& c) {
             // The step before the move makes this a shift of a collider already in the world, not
             // its first placement. The step after it lets the shift be noticed.
             p.t.step();
             c.object().transform.translate({0, 0, 1});
             p.t.step();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsTest p;
        Collider& box = p.box("Wall", {0, 0, 0}, {1, 1, 1});
        c.make(p, box);
        EXPECT_EQ(box.isStaticGeometry(), c.isStatic);
        const auto found = p.world.findAll<StaticGeometry>();
        // The search goes by interface, so it may also return colliders that answer false. Both an
        // empty result and a first entry that declines count as not listed; one entry is enough to
        // look at, as the case makes a single collider.
        const bool listed = !found.empty() && found[0]->isStaticGeometry();
        EXPECT_EQ(listed, c.isStatic);
    }
    // A mover's capsule is never part of the static geometry, even when it has not moved yet.
    PhysicsTest p;
    EXPECT_FALSE(p.object("Player", {0, 0, 0}).add<CharacterMover>().isStaticGeometry());
}

TEST(ColliderTest, WorldTrianglesCoverTheShapeAndFaceOutwards) {
    struct Case {
        const char* name;
        std::function<void(Collider&)> make;
        glm::vec3 extent;  // half size in the collider's frame, before the object's turn
    };
    // Every shape is offset by 0.5 in y, so triangles that ignored the collider's centre would
    // fail the height check at the end. The capsule's height of 3 includes its caps, hence a half
    // size of 1.5.
    const Case cases[] = {
        {"box", [](Collider& c) { c.makeBox({2, 1, 4}, {0, 0.5f, 0}); }, {1, 0.5f, 2}},
        {"sphere", [](Collider& c) { c.makeSphere(0.5f, {0, 0.5f, 0}); }, {0.5f, 0.5f, 0.5f}},
        {"capsule", [](Collider& c) { c.makeCapsule(0.5f, 3, {0, 0.5f, 0}); }, {0.5f, 1.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsTest p;
        SceneObject& o = p.object("Shape", {10, 0, 5});
        o.transform.setEulerAngles({0, 90, 0});
        Collider& collider = o.add<Collider>();
        c.make(collider);
        std::vector<glm::vec3> tris;
        collider.appendWorldTriangles(tris);
        // A box is the smallest case: 6 faces of 2 triangles with 3 corners each make 36 points.
        // The list is flat, three points to a triangle.
        ASSERT_GE(tris.size(), 36u);
        ASSERT_EQ(tris.size() % 3, 0u);

        const glm::vec3 middle = o.transform.transformPoint(collider.centre);
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (std::size_t i = 0; i < tris.size(); i += 3) {
            // The winding gives the normal by the right-hand rule. These shapes are convex about
            // their middle, so a triangle faces outwards exactly when its normal points the same
            // way as the line from the middle to its centroid.
            const glm::vec3 normal = glm::cross(tris[i + 1] - tris[i], tris[i + 2] - tris[i]);
            const glm::vec3 outward = (tris[i] + tris[i + 1] + tris[i + 2]) / 3.0f - middle;
            EXPECT_GT(glm::dot(normal, outward), 0) << "triangle " << i / 3 << " faces inwards";
            for (int k = 0; k < 3; ++k) {
                lo = glm::min(lo, tris[i + k]);
                hi = glm::max(hi, tris[i + k]);
            }
        }
        // Turned a quarter about y: local x runs along world z and local z along world -x.
        const glm::vec3 worldExtent(c.extent.z, c.extent.y, c.extent.x);
        // For the box, half sizes of 1, 0.5 and 2 become 2, 0.5 and 1 in the world, so it spans 4
        // by 1 by 2. The tolerance leaves room for round shapes approximated by flat triangles.
        EXPECT_NEAR(hi.x - lo.x, 2 * worldExtent.x, 0.05f);
        EXPECT_NEAR(hi.y - lo.y, 2 * worldExtent.y, 0.05f);
        EXPECT_NEAR(hi.z - lo.z, 2 * worldExtent.z, 0.05f);
        EXPECT_NEAR((hi.y + lo.y) / 2, 0.5f, 0.01f);
    }
}

TEST(ColliderTest, MeshTrianglesKeepTheirWinding) {
    PhysicsTest p;
    SceneObject& o = p.object("Terrain", {0, 2, 0});
    Collider& c = o.add<Collider>().makeMesh({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {0, 1, 2});
    std::vector<glm::vec3> tris;
    c.appendWorldTriangles(tris);
    ASSERT_EQ(tris.size(), 3u);
    // The second corner (0, 0, 1) raised by the object's height of 2. Finding it still second
    // shows that the corners kept their order.
    EXPECT_EQ(tris[1], glm::vec3(0, 2, 1));
    // The edges are +z and then +x, whose cross product is +y. Swapping two corners would turn the
    // face downwards.
    EXPECT_GT(glm::cross(tris[1] - tris[0], tris[2] - tris[0]).y, 0);  // clockwise from above: up
}

}  // namespace
}  // namespace eb::testing
