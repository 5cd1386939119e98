/*
 * Checks in what order a TestWorld step calls the callbacks of behaviours, and how hiding,
 * switching off or late creation holds them back. The tests build objects, attach Probes that
 * append to one shared list, step the world and then compare the list or count entries in it. A
 * Probe keeps a reference to the list, so the list is made first. Physics entries are filtered out
 * where only the other callbacks matter.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/testing/TestWorld.h"

namespace eb {
namespace {

using test::Probe;
using Events = std::vector<std::string>;

// Works on its own copy, so the caller's list stays whole. Physics entries go because their number
// depends on how frame time and fixed step line up: "a:physics" is dropped, "a:frame" stays.
Events withoutPhysics(Events events) {
    std::erase_if(events, [](const std::string& e) { return e.ends_with(":physics"); });
    return events;
}

TEST(BehaviourLifecycleTest, CreatedThenStartThenFrameInTheFirstFrame) {
    TestWorld t;
    Events events;
    t.world.create("A").add<Probe>(events, "a");
    t.world.create("B").add<Probe>(events, "b");
    t.step();
    // Every created() runs before any scene start, and every scene start before any frame.
    EXPECT_EQ(withoutPhysics(events), (Events{"a:created", "b:created", "a:start", "b:start", "a:frame", "b:frame"}));
}

TEST(BehaviourLifecycleTest, ObjectShownLaterStartsThenAndOnlyOnce) {
    TestWorld t;
    Events events;
    auto& hidden = t.world.create("Hidden");
    auto& probe = hidden.add<Probe>(events, "h");
    // Hidden before the first step, so created() has had no chance to run yet.
    hidden.setActive(false);
    t.step(3);
    EXPECT_TRUE(events.empty()) << "a hidden object runs nothing, not even created()";

    hidden.setActive(true);
    t.step();
    EXPECT_EQ(withoutPhysics(events), (Events{"h:created", "h:start", "h:frame"}));

    hidden.setActive(false);
    t.step(2);
    hidden.setActive(true);
    t.step();
    EXPECT_EQ(probe.count("created"), 1);
    EXPECT_EQ(probe.count("start"), 1);
    // One frame from each showing; the hidden steps before and between them add none.
    EXPECT_EQ(probe.frames(), 2);
}

TEST(BehaviourLifecycleTest, HiddenParentStopsItsChildren) {
    TestWorld t;
    Events events;
    auto& parent = t.world.create("Parent");
    auto& child = t.world.create("Child", &parent);
    auto& probe = child.add<Probe>(events, "c");
    t.step();
    parent.setActive(false);
    // Hiding the parent leaves the child's own flag alone; only the state worked out through its
    // ancestors turns false.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    t.step(3);
    EXPECT_EQ(probe.frames(), 1);
    parent.setActive(true);
    t.step();
    EXPECT_EQ(probe.frames(), 2);
}

TEST(BehaviourLifecycleTest, SwitchedOffBehaviourIsCreatedButWaitsForItsStart) {
    TestWorld t;
    Events events;
    auto& object = t.world.create("A");
    auto& off = object.add<Probe>(events, "off");
    auto& on = object.add<Probe>(events, "on");
    // Switching a behaviour off holds back its start and frames but not created(), whereas hiding
    // the object holds back all three.
    off.setEnabled(false);
    t.step(2);
    EXPECT_EQ(off.count("created"), 1);
    EXPECT_EQ(off.count("start"), 0);
    EXPECT_EQ(on.frames(), 2);
    off.setEnabled(true);
    t.step();
    EXPECT_EQ(off.count("start"), 1);
    EXPECT_EQ(off.frames(), 1);
}

TEST(BehaviourLifecycleTest, ObjectMadeDuringAFrameRunsFromTheNextFrame) {
    struct Spawner : Behaviour {
        // frame() dereferences this, so it has to be set before the first step.
        Events* events = nullptr;
        Probe* spawned = nullptr;
        void frame() override {
            // The check on spawned keeps later frames from making a second object.
            if (!spawned) spawned = &world().create("Spawned").add<Probe>(*events, "s");
        }
    };
    TestWorld t;
    Events events;
    auto& spawner = t.world.create("Spawner").add<Spawner>();
    spawner.events = &events;
    t.step();
    EXPECT_TRUE(events.empty());
    t.step();
    EXPECT_EQ(withoutPhysics(events), (Events{"s:created", "s:start", "s:frame"}));
}

TEST(BehaviourLifecycleTest, FindingSeesOnlyShownObjects) {
    TestWorld t;
    Events events;
    auto& door = t.world.create("Door");
    door.tag = "doorRclosed";
    door.add<Probe>(events, "d");
    auto& other = t.world.create("Door");
    // Shares its name with the first door, so find() has two candidates, and its switched-off
    // Probe is the one findAll() must leave out.
    other.add<Probe>(events, "d2").setEnabled(false);
    EXPECT_EQ(t.world.find("Door"), &door);
    EXPECT_EQ(t.world.findWithTag("doorRclosed"), &door);
    EXPECT_EQ(t.world.findAll<Probe>().size(), 1u) << "switched-off components are not listed";
    EXPECT_EQ(door.get<Probe>(), door.getAll<Probe>().front());

    door.setActive(false);
    // With the first door hidden, the search goes on to the next object of that name.
    EXPECT_EQ(t.world.find("Door"), &other);
    other.setActive(false);
    EXPECT_EQ(t.world.find("Door"), nullptr);
    EXPECT_EQ(t.world.findWithTag("doorRclosed"), nullptr);
    EXPECT_TRUE(t.world.findAll<Probe>().empty());
}

TEST(BehaviourLifecycleTest, PhysicsStepsRunBeforeFrameCallbacks) {
    // Frame time and fixed step are both 0.02 s, so one physics step falls due in the single frame
    // and the list can be compared unfiltered.
    TestWorld t({.frameTime = 0.02f});
    Events events;
    t.world.time.fixedDeltaTime = 0.02f;
    t.world.create("A").add<Probe>(events, "a");
    t.step();
    EXPECT_EQ(events, (Events{"a:created", "a:start", "a:physics", "a:frame"}));
}

}  // namespace
}  // namespace eb
