/*
 * Checks the poses and the parent links of transforms, and the free rotation functions beside
 * them, with angles in degrees, x to the right, y up and z forward. The tests build small trees in
 * a TestWorld, write a pose or a parent and read the result back in world or local terms. Poses
 * that went through trigonometry are compared with a tolerance, while values that must stay
 * untouched are compared exactly. Bad input has two outcomes: a parent that would close a cycle
 * ends the process, whereas an impossible rotation or position is logged once and the old pose
 * kept.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/testing/TestWorld.h"

namespace eb {
namespace {

::testing::AssertionResult Near(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    // Each component has to be within eps by itself. A component that is not a number fails, as
    // any comparison with it is false.
    if (glm::all(glm::epsilonEqual(a, b, eps))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                         << ", " << b.z << ")";
}

TEST(TransformTest, PositiveYawTurnsForwardToTheRightAndPositivePitchLooksDown) {
    TestWorld t;
    auto& o = t.world.create("A");
    o.transform.setEulerAngles({0, 90, 0});
    EXPECT_TRUE(Near(o.transform.forward(), kRight));
    // Replaces the yaw set above instead of adding to it, so the object pitches down from its
    // unrotated pose.
    o.transform.setEulerAngles({90, 0, 0});
    EXPECT_TRUE(Near(o.transform.forward(), -kUp));
}

TEST(TransformTest, EulerAnglesRoundTripInZeroTo360) {
    // The pitches stay strictly between -90 and 90 degrees, with 350 standing for -10. Beyond that
    // another triple describes the same rotation, such as {80, 180, 180} for {100, 0, 0}, and the
    // input could not be expected back.
    const glm::vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 200, 5}, {45, 315, 270}, {80, 10, 0}};
    for (glm::vec3 e : cases) {
        const glm::vec3 back = toEuler(fromEuler(e));
        EXPECT_TRUE(Near(back, e, 2e-3f)) << e.x << " " << e.y << " " << e.z;
    }
    // Negative angles come back a full turn higher: -10 + 360 = 350 and -90 + 360 = 270.
    EXPECT_TRUE(Near(toEuler(fromEuler({-10, -90, 0})), {350, 270, 0}, 2e-3f));
}

TEST(TransformTest, SettingOneEulerAngleKeepsTheOthers) {
    TestWorld t;
    auto& o = t.world.create("A");
    o.transform.setEulerAngles({20, 130, 15});
    glm::vec3 e = o.transform.eulerAngles();
    e.x = 0;
    o.transform.setEulerAngles(e);
    // Read again instead of reusing e, so the second change starts from what the transform made of
    // the first.
    e = o.transform.eulerAngles();
    e.z = 0;
    o.transform.setEulerAngles(e);
    EXPECT_TRUE(Near(o.transform.eulerAngles(), {0, 130, 0}, 2e-3f));
    EXPECT_NEAR(o.transform.forward().y, 0, 1e-5f) << "only a turn about the vertical is left";
}

TEST(TransformTest, ChildFollowsItsParent) {
    TestWorld t;
    auto& rig = t.world.create("Rig");
    auto& head = t.world.create("Head", &rig);
    head.transform.setLocalPosition({0, 1.6f, 0.2f});
    rig.transform.setPosition({5, 0, 5});
    rig.transform.setEulerAngles({0, 90, 0});
    // The yaw of 90 turns the local offset (0, 1.6, 0.2) into (0.2, 1.6, 0), and the rig's (5, 0,
    // 5) added to it gives (5.2, 1.6, 5).
    EXPECT_TRUE(Near(head.transform.position(), {5.2f, 1.6f, 5}));
    EXPECT_TRUE(Near(head.transform.forward(), kRight));

    head.transform.setPosition({0, 0, 0});  // world pose written through the parent
    EXPECT_TRUE(Near(head.transform.position(), {0, 0, 0}));
    EXPECT_EQ(rig.transform.find("Head"), &head.transform);
}

TEST(TransformTest, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
    TestWorld t;
    auto& a = t.world.create("A");
    a.transform.setPosition({10, 0, 0});
    auto& b = t.world.create("B");
    b.transform.setPosition({1, 2, 3});
    b.transform.setParent(&a.transform);
    EXPECT_TRUE(Near(b.transform.position(), {1, 2, 3}));
    // The world position stayed at x = 1 under a parent at x = 10, so the local x became 1 - 10 =
    // -9.
    EXPECT_TRUE(Near(b.transform.localPosition(), {-9, 2, 3}));
    // With false the local numbers are kept instead of the world pose, so (-9, 2, 3) is now read
    // as a world position.
    b.transform.setParent(nullptr, false);
    EXPECT_TRUE(Near(b.transform.position(), {-9, 2, 3}));
    // Allowed only because B was detached just before; with B still under A this would be a cycle.
    a.transform.setParent(&b.transform);
    EXPECT_EQ(a.transform.parent(), &b.transform);
    EXPECT_EQ(b.transform.parent(), nullptr);
}

// Which objects hang below which, after a subtree moves under another parent and after its
// old parent is destroyed: the physics asks it of every touching pair.
TEST(TransformTest, DescendantsFollowAMovedSubtreeAndADestroyedParent) {
    TestWorld t;
    auto& a = t.world.create("A");
    auto& b = t.world.create("B", &a);
    auto& c = t.world.create("C", &b);
    auto& d = t.world.create("D", &c);
    auto& e = t.world.create("E");
    EXPECT_TRUE(d.transform.isDescendantOf(a.transform));
    EXPECT_FALSE(a.transform.isDescendantOf(d.transform));
    EXPECT_FALSE(d.transform.isDescendantOf(e.transform));
    EXPECT_FALSE(d.transform.isDescendantOf(d.transform));

    c.transform.setParent(&e.transform);  // C and D go under E, a level higher than before
    EXPECT_TRUE(d.transform.isDescendantOf(e.transform));
    EXPECT_TRUE(d.transform.isDescendantOf(c.transform));
    EXPECT_FALSE(d.transform.isDescendantOf(b.transform));
    EXPECT_FALSE(d.transform.isDescendantOf(a.transform));
    // Depth counts the parents above: E is 0, C is 1 and D is 2.
    EXPECT_EQ(d.transform.depth(), 2);

    e.transform.setParent(&b.transform);  // and all of them under A/B, deeper than at first
    EXPECT_TRUE(d.transform.isDescendantOf(a.transform));
    // The chain is now A, B, E, C, D, counted from 0, although only E was moved by the call.
    EXPECT_EQ(d.transform.depth(), 4);

    t.world.destroy(b);
    // The step carries out the destruction, so from here on the test uses only A and what it newly
    // creates.
    t.step();
    EXPECT_EQ(a.transform.depth(), 0);
    auto& f = t.world.create("F", &a);
    EXPECT_TRUE(f.transform.isDescendantOf(a.transform));
    EXPECT_EQ(f.transform.depth(), 1);
}

TEST(TransformDeathTest, AParentThatWouldMakeACycleStopsTheProcessNamingBoth) {
    struct Case {
        const char* what;
        const char* child;
        const char* parent;
        const char* message;
    };
    const Case cases[] = {
        {"itself", "A", "A", "'A' cannot become the parent of 'A'"},
        {"its child", "A", "A/B", "'A/B' cannot become the parent of 'A'"},
        {"a deeper descendant", "A", "A/B/C", "'A/B/C' cannot become the parent of 'A'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld t;
        auto& a = t.world.create("A");
        auto& b = t.world.create("B", &a);
        t.world.create("C", &b);
        // "A" is the root itself. Other paths lose their first two characters, so "A/B/C" is
        // looked up from A as "B/C"; the result is dereferenced, so the path has to exist.
        auto byPath = [&](const std::string& path) -> Transform& {
            return path == "A" ? a.transform : *a.transform.find(path.substr(2));
        };
        Transform& child = byPath(c.child);
        Transform& parent = byPath(c.parent);
        // The call runs in a child process that is expected to die, so the tree in this process
        // stays as it was. The expected text is a pattern, and none of the characters in these
        // messages has a special meaning there.
        EXPECT_DEATH(child.setParent(&parent), std::string(c.message) + ", which is itself or above it");
    }
}

TEST(TransformTest, RotateInWorldAndLocalFrames) {
    TestWorld t;
    auto& o = t.world.create("A");
    o.transform.setEulerAngles({0, 90, 0});  // facing +x
    o.transform.rotate(kRight, 90, Space::Local);  // pitch down about its own right axis
    EXPECT_TRUE(Near(o.transform.forward(), -kUp));

    o.transform.setEulerAngles({0, 90, 0});
    o.transform.rotate(kRight, 90, Space::World);  // about the world's x: forward (+x) stays
    EXPECT_TRUE(Near(o.transform.forward(), kRight));
    // A quarter turn about +x that takes forward to down also takes up to forward.
    EXPECT_TRUE(Near(o.transform.up(), kForward));
}

TEST(TransformTest, LookRotationSlerpAndRotateTowards) {
    const glm::quat east = lookRotation(kRight);
    EXPECT_TRUE(Near(east * kForward, kRight));
    EXPECT_TRUE(Near(lookRotation({0, 0, 0}) * kForward, kForward)) << "a zero direction gives identity";
    // Looking straight up leaves the turn about the vertical open, so only the direction of view
    // is checked.
    EXPECT_TRUE(Near(lookRotation(kUp) * kForward, kUp)) << "straight up still works";

    // The constructor takes w first, so this is the rotation that turns nothing and looks along
    // kForward.
    const glm::quat north(1, 0, 0, 0);
    EXPECT_NEAR(angleBetween(north, east), 90, 1e-3f);
    EXPECT_NEAR(angleBetween(north, slerp(north, east, 0.5f)), 45, 1e-3f);
    // The last argument is the largest turn allowed, in degrees: 30 of the 90 are made here, while
    // 500 below is more than the way left and stops at east.
    EXPECT_NEAR(angleBetween(north, rotateTowards(north, east, 30)), 30, 1e-3f);
    EXPECT_NEAR(angleBetween(east, rotateTowards(north, east, 500)), 0, 1e-3f) << "never overshoots";
}

}  // namespace
TEST(TransformTest, AZeroRotationOrAZeroScaleParentIsRefusedOnceByNameAndThePoseKept) {
    TestWorld t;
    auto& gui = t.world.create("Gui");
    // Under a scale of zero all local positions fall on the parent's own place, so no local
    // position can put the knob at (0, 0, 1).
    gui.transform.setLocalScale({0, 0, 0});
    auto& knob = t.world.create("Knob", &gui);
    knob.transform.setLocalPosition({0.2f, 0.3f, 1});
    knob.transform.setLocalEulerAngles({0, 30, 0});
    const glm::quat turned = knob.transform.localRotation();
    const float nan = std::numeric_limits<float>::quiet_NaN();

    for (int i = 0; i < 3; ++i) {  // set every frame by a behaviour: said once
        knob.transform.setPosition({0, 0, 1});
        // This and the next two calls are three routes to one cause, so nine refused calls over
        // the loop make one line. The three refused positions make the other, which gives the two
        // errors counted below.
        knob.transform.setRotation(glm::quat(0, 0, 0, 0));
        knob.transform.setLocalRotation(glm::quat(nan, 0, 0, 1));
        knob.transform.setLocalEulerAngles({nan, 0, 0});
    }
    // Compared exactly, because a refused call must leave the stored value alone and not write
    // back a recomputed one.
    EXPECT_EQ(knob.transform.localPosition(), glm::vec3(0.2f, 0.3f, 1));
    EXPECT_EQ(knob.transform.localRotation(), turned);
    EXPECT_EQ(t.world.log.count(LogLevel::Error), 2);
    EXPECT_EQ(t.logCount("Transform of 'Gui/Knob': cannot be placed at a world position under a parent of zero scale"), 1);
    EXPECT_EQ(t.logCount("Transform of 'Gui/Knob': a rotation that is zero or not a number"), 1);
    const glm::vec3 p = knob.transform.position();
    // Reading the world position has to give finite numbers even while the parent's scale is zero.
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));

    gui.transform.setLocalScale({1, 1, 1});
    // The same call that was refused three times works once the parent has a scale, so a refusal
    // does not block later ones.
    knob.transform.setPosition({0, 0, 1});
    EXPECT_EQ(knob.transform.position(), glm::vec3(0, 0, 1));
}

}  // namespace eb
