/*
 * Checks how the world takes objects and components apart. destroy() only marks its target, which
 * goes with its children when the step ends, while destroyNow() acts at once and is refused while
 * behaviours run. Small behaviours make these calls from inside frame(), and the tests then read
 * handles, object counts and counters kept outside the world to see what is left. Most tests
 * follow one path: build a small tree, ask for destruction, step, then look.
 */
#include <cstdlib>
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/testing/TestWorld.h"

namespace eb {
namespace {

using test::Probe;

// Destroys a target during its frame and checks that it is still there until the frame ends.
struct Destroyer : Behaviour {
    // A handle rather than a pointer: it reads empty once the target is gone, so later frames
    // return early instead of destroying it again.
    Handle<SceneObject> target;
    // Taken in the same frame, straight after destroy() returns; true means the handle still
    // reached its target then.
    bool sawTargetAfterDestroy = false;
    void frame() override {
        if (!target) return;
        world().destroy(*target);
        sawTargetAfterDestroy = static_cast<bool>(target);
    }
};

TEST(DestroyTest, TakesEffectAtTheEndOfTheFrameAndHandlesReadEmpty) {
    TestWorld t;
    std::vector<std::string> events;
    auto& victim = t.world.create("Victim");
    auto& child = t.world.create("Child", &victim);
    auto& probe = victim.add<Probe>(events, "v");
    Handle<SceneObject> victimHandle = &victim;
    Handle<SceneObject> childHandle = &child;
    Handle<Probe> probeHandle = &probe;

    auto& destroyer = t.world.create("Destroyer").add<Destroyer>();
    destroyer.target = &victim;
    t.step();
    EXPECT_TRUE(destroyer.sawTargetAfterDestroy) << "destroy must wait for the end of the frame";
    EXPECT_FALSE(victimHandle);
    EXPECT_FALSE(childHandle) << "children go with their parent";
    EXPECT_FALSE(probeHandle);
    EXPECT_EQ(probeHandle.get(), nullptr);
    EXPECT_EQ(t.world.find("Victim"), nullptr);
    EXPECT_EQ(t.world.objectCount(), 1u);
    // Destroyer runs two more frames here with its handle empty.
    t.step(2);  // nothing dangling is reached (the sanitizer build checks this too)
}

TEST(DestroyTest, DestroyingAComponentKeepsItsObject) {
    TestWorld t;
    std::vector<std::string> events;
    auto& object = t.world.create("A");
    auto& probe = object.add<Probe>(events, "p");
    Handle<Probe> handle = &probe;
    t.step();
    // Called between steps. The object stops finding the component at once, but the handle is
    // checked only after the step that completes the destruction.
    t.world.destroy(probe);
    EXPECT_EQ(object.get<Probe>(), nullptr) << "a component being destroyed is no longer found";
    t.step();
    EXPECT_FALSE(handle);
    EXPECT_NE(t.world.find("A"), nullptr);
    EXPECT_TRUE(object.components().empty());
}

TEST(DestroyTest, DestroyingTwiceOrChildThenParentIsHarmless) {
    TestWorld t;
    auto& parent = t.world.create("P");
    auto& child = t.world.create("C", &parent);
    // The child is reached twice, by its own request and through its parent, and the parent is
    // asked for twice.
    t.world.destroy(child);
    t.world.destroy(parent);
    t.world.destroy(parent);
    t.step();
    EXPECT_EQ(t.world.objectCount(), 0u);
}

// Counts its engine detaching hook.
struct DetachCounter : Component {
    // Points at the test's own counter, which outlives the component being counted. It must be set
    // right after add(), since detaching() does not check for null.
    int* detached = nullptr;
    void detaching() override { ++*detached; }
};

TEST(DestroyTest, AChildDestroyedBeforeItsParentDetachesOnce) {
    TestWorld t;
    auto& parent = t.world.create("P");
    auto& child = t.world.create("C", &parent);
    auto& grandchild = t.world.create("G", &child);
    int detached = 0;
    // All three share one counter. If every request detached its whole subtree again, the
    // grandchild's would add 1, the child's 2 and the parent's 3, giving 6 instead of 3.
    for (SceneObject* o : {&parent, &child, &grandchild}) o->add<DetachCounter>().detached = &detached;
    t.world.destroy(grandchild);
    t.world.destroy(child);
    t.world.destroy(parent);
    t.step();
    EXPECT_EQ(detached, 3);
    EXPECT_EQ(t.world.objectCount(), 0u);
}

// Destroys another object at once from its frame, which the world refuses.
struct DestroysNowFromFrame : Behaviour {
    Handle<SceneObject> target;
    void frame() override {
        if (target) world().destroyNow(*target);
    }
};

TEST(DestroyTest, DestroyNowFromACallbackIsRefused) {
    // Threadsafe death tests run the binary again; under qemu-user (the ARM build) only a
    // fork works, so the ARM test preset picks "fast" through the environment.
    if (std::getenv("GTEST_DEATH_TEST_STYLE") == nullptr) GTEST_FLAG_SET(death_test_style, "threadsafe");
    TestWorld t;
    auto& victim = t.world.create("Victim");
    int detached = 0;
    victim.add<DetachCounter>().detached = &detached;
    t.world.create("Bad").add<DestroysNowFromFrame>().target = &victim;
    // The step runs in a child process, which must die with this message. The pattern is a regular
    // expression, hence the escaped brackets.
    EXPECT_DEATH(t.step(), "World::destroyNow\\('Victim'\\) called while the world runs its behaviours");
}

TEST(DestroyTest, RepeatsOfADestroyedBehaviourStop) {
    // The frame time equals the repeat interval below, so each step leaves room for about one
    // tick.
    TestWorld t({.frameTime = 0.1f});
    auto& object = t.world.create("A");
    struct Ticker : Behaviour {
        int* ticks = nullptr;
        void sceneStart() override {
            // The lambda holds a bare this, so a repeat that outlived its behaviour would run on a
            // destroyed object.
            repeat(0, 0.1f, [this] { ++*ticks; });
        }
    };
    int ticks = 0;
    object.add<Ticker>().ticks = &ticks;
    t.step(3);
    const int before = ticks;
    EXPECT_GT(before, 0);
    // Allowed here because no step is running. The five steps after it would bring about five more
    // ticks if the repeat lived on.
    t.world.destroyNow(object);
    t.step(5);
    EXPECT_EQ(ticks, before);
}

TEST(DestroyTest, AParentThatStaysKeepsItsOtherChildrenInOrder) {
    TestWorld t;
    auto& parent = t.world.create("Parent");
    std::vector<SceneObject*> children;
    for (int i = 0; i < 6; ++i) children.push_back(&t.world.create("Child" + std::to_string(i), &parent));
    t.world.create("Grandchild", children[3]);
    // A lone child and a neighbouring pair go. Filling gaps with the last child would show up as a
    // wrong order: taking out 1 that way gives 0, 5, 2, 3, 4.
    for (int i : {1, 3, 4}) t.world.destroy(*children[static_cast<std::size_t>(i)]);
    t.step();
    std::vector<std::string> left;
    for (const Transform* child : parent.transform.children()) left.push_back(child->object().name);
    EXPECT_EQ(left, (std::vector<std::string>{"Child0", "Child2", "Child5"}));
    EXPECT_EQ(t.world.find("Grandchild"), nullptr);
    // Eight objects were made; three children and the grandchild under Child3 are gone, leaving
    // the parent and three children.
    EXPECT_EQ(t.world.objectCount(), 4u);
}

}  // namespace
}  // namespace eb
