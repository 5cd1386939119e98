// The fixed step: trigger volumes, contacts of bodies, ignored pairs and determinism.

#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/physics/PhysicsFixtures.h"

namespace eb::testing {
namespace {

// A trigger volume (1 wide) and something a quarter unit in reach that pass through each
// other, one of them moving from x = -3 to x = +3.
struct Passer {
    // This becomes the last part of the test's name, so it must be unique in the table and hold
    // only letters, digits and underscores.
    const char* name;
    // Runs once, after the zone has its collider and Recorder but before the visitor gets its
    // Recorder. A case may add components here and change either starting position.
    std::function<void(PhysicsTest&, SceneObject& zone, SceneObject& visitor)> setUp;
    // Called after each step with the x that the moving side should reach. A case driven by
    // velocity leaves it empty.
    std::function<void(PhysicsTest&, SceneObject& zone, SceneObject& visitor, float x)> moveTo;
    friend void PrintTo(const Passer& passer, std::ostream* out) { *out << passer.name; }
};
constexpr float kReach = 0.5f + 0.25f;  // the zone's half width plus the visitor's

const Passer kPassers[] = {
    {"CharacterMover",
     [](PhysicsTest&, SceneObject&, SceneObject& v) { v.add<CharacterMover>().makeCapsule(0.25f, 1.8f); },
     [](PhysicsTest&, SceneObject&, SceneObject& v, float x) {
         // move() takes a displacement, so the target is turned into the distance still to go from
         // where the mover stands now.
         v.get<CharacterMover>()->move({x - v.transform.position().x, 0, 0});
     }},
    {"RigidBody",
     [](PhysicsTest& p, SceneObject&, SceneObject& v) {
         v.add<Collider>().makeSphere(0.25f);
         auto& body = v.add<RigidBody>();
         // The flight lasts 90 steps, long enough for gravity to pull the ball far below the zone,
         // which is only two units high.
         body.useGravity = false;
         // Whatever the step length, this covers 6 / 90 of a unit per step, the pace moveTo gives
         // the others. With steps of 1/60 s it is 4 units a second.
         body.setVelocity({6.0f / (90 * p.dt()), 0, 0});  // the 6 units in the 90 steps the others take
     },
     [](PhysicsTest&, SceneObject&, SceneObject&, float) {}},
    {"ColliderMovedByItsTransform",  // an enemy's arm swung by its animation
     [](PhysicsTest&, SceneObject&, SceneObject& v) { v.add<Collider>().makeBox({0.5f, 0.5f, 0.5f}); },
     [](PhysicsTest&, SceneObject&, SceneObject& v, float x) { v.transform.setPosition({x, 0, 0}); }},
    {"TriggerMovedOverAStaticBox",  // the volume moves, the solid stays
     [](PhysicsTest&, SceneObject& zone, SceneObject& v) {
         // The test creates the zone in the middle and the visitor at -3, so the two places are
         // swapped here. The box gets no body and stays put afterwards, which leaves the volume's
         // own motion as the only source of callbacks.
         v.transform.setPosition({0, 0, 0});
         zone.transform.setPosition({-3, 0, 0});
         v.add<Collider>().makeBox({0.5f, 0.5f, 0.5f});
     },
     [](PhysicsTest&, SceneObject& zone, SceneObject&, float x) { zone.transform.setPosition({x, 0, 0}); }},
    {"TriggerEnteringAMovingTrigger",
     [](PhysicsTest&, SceneObject&, SceneObject& v) { v.add<Collider>().makeSphere(0.25f).makeTrigger(); },
     [](PhysicsTest&, SceneObject&, SceneObject& v, float x) { v.transform.setPosition({x, 0, 0}); }},
};

class TriggerPassers : public ::testing::TestWithParam<Passer> {};

TEST_P(TriggerPassers, EnterOnceStayEachStepExitOnceOnBothSides) {
    PhysicsTest p;
    const Passer& passer = GetParam();
    SceneObject& zone = p.object("Zone", {0, 0, 0});
    zone.add<Collider>().makeBox({1, 2, 1}).makeTrigger();
    auto& zoneLog = zone.add<Recorder>();
    SceneObject& visitor = p.object("Visitor", {-3, 0, 0});
    passer.setUp(p, zone, visitor);
    auto& visitorLog = visitor.add<Recorder>();

    int inside = 0;  // steps that began with the two overlapping
    for (int i = 1; i <= 90; ++i) {
        // The step runs before the move, so a position set in pass i is first seen by the physics
        // in step i + 1. The overlap is therefore measured after the move, as the state the next
        // step begins with.
        p.t.step();
        const float x = -3 + 6.0f * static_cast<float>(i) / 90;
        passer.moveTo(p, zone, visitor, x);
        const float gap = std::abs(visitor.transform.position().x - zone.transform.position().x);
        // With x = -3 + i / 15, the gap is below 0.75 from i = 34 (x = -0.733) to i = 56 (x =
        // 0.733), so about 23 passes count.
        inside += gap < kReach ? 1 : 0;
    }
    // The two are 3 units apart by now, so these extra steps must add no further event to either
    // log.
    p.t.step(3);

    // folded() merges only repeated stays, so a second enter or exit would remain as an extra
    // entry and fail the comparison.
    EXPECT_EQ(zoneLog.folded(), (std::vector<std::string>{"enter Visitor", "stay Visitor", "exit Visitor"}));
    EXPECT_EQ(visitorLog.folded(), (std::vector<std::string>{"enter Zone", "stay Zone", "exit Zone"}));
    // Stays come once a step, so they track the steps spent inside, give or take the edges.
    EXPECT_NEAR(zoneLog.count("stay Visitor"), inside, 3);
    EXPECT_EQ(zoneLog.count("stay Visitor"), visitorLog.count("stay Zone"));
}

INSTANTIATE_TEST_SUITE_P(Passers, TriggerPassers, ::testing::ValuesIn(kPassers),
                         [](const auto& passerCase) { return std::string(passerCase.param.name); });

TEST(PhysicsStepTest, StaticSolidsInsideStaticTriggersReportNothing) {
    PhysicsTest p;
    // Neither box has a body or setMoves(true), and the shelf lies wholly inside the zone. The
    // overlap is real, but a pair in which nothing can move is not reported.
    p.box("Zone", {0, 0, 0}, {4, 4, 4}).makeTrigger();
    auto& zoneLog = p.world.find("Zone")->add<Recorder>();
    p.box("Shelf", {0, 0, 0}, {1, 1, 1});
    p.t.step(5);
    EXPECT_TRUE(zoneLog.events.empty());
}

// A door's volume at rest against a wall: still reported every step while neither moves (the
// step reuses the contacts it found then), and the step after either moves tells the change.
TEST(PhysicsStepTest, AVolumeAtRestOnAWallStaysEachStepAndNoticesTheFirstMove) {
    PhysicsTest p;
    SceneObject& zone = p.object("Zone", {0, 0, 0});
    Collider& volume = zone.add<Collider>().makeBox({1, 2, 1}).makeTrigger();
    // Without a body, this is what marks the volume as moving. Left static against a static wall,
    // it would report nothing, as in the test above.
    volume.setMoves(true);
    auto& zoneLog = zone.add<Recorder>();
    // The wall spans x = 0.4 to 1.4 and the zone ends at 0.5, so they start 0.1 deep in each
    // other.
    SceneObject& wall = p.box("Wall", {0.9f, 0, 0}, {1, 2, 1}).object();
    p.t.step(40);
    EXPECT_EQ(zoneLog.count("enter Wall"), 1);
    // The first of the 40 steps reports the enter and no stay, which leaves 39.
    EXPECT_EQ(zoneLog.count("stay Wall"), 39);

    zone.transform.setPosition({-0.13f, 0, 0});  // 0.03 apart: their bounds still meet
    p.t.step();
    EXPECT_EQ(zoneLog.events.back(), "exit Wall");
    p.t.step(20);
    EXPECT_EQ(zoneLog.events.back(), "exit Wall");

    // The wall now begins at 0.2 while the zone ends at 0.37. The wall was never marked as moving,
    // yet setting its transform must still wake the resting pair.
    wall.transform.setPosition({0.7f, 0, 0});  // the wall moves into it
    p.t.step();
    EXPECT_EQ(zoneLog.events.back(), "enter Wall");
    p.t.step(20);
    EXPECT_EQ(zoneLog.folded(), (std::vector<std::string>{"enter Wall", "stay Wall", "exit Wall", "enter Wall", "stay Wall"}));
    // The step that reports the second enter adds no stay, so only the 20 steps after it count.
    EXPECT_EQ(zoneLog.count("stay Wall"), 39 + 20);
}

TEST(PhysicsStepTest, DestroyedOrSwitchedOffVisitorGetsOnlyAnExit) {
    struct Case {
        const char* name;
        std::function<void(PhysicsTest&, SceneObject& visitor)> leave;
    };
    const Case cases[] = {
        {"destroyed", [](PhysicsTest& p, SceneObject& v) { p.world.destroy(v); }},
        {"collider off", [](PhysicsTest&, SceneObject& v) { v.get<Collider>()->setEnabled(false); }},
        {"object hidden", [](PhysicsTest&, SceneObject& v) { v.setActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each way of leaving gets a world of its own, so no event or object carries over to the
        // next case.
        PhysicsTest p;
        SceneObject& zone = p.object("Zone", {0, 0, 0});
        zone.add<Collider>().makeBox({2, 2, 2}).makeTrigger();
        auto& zoneLog = zone.add<Recorder>();
        SceneObject& visitor = p.object("Visitor", {0, 0, 0});
        visitor.add<Collider>().makeSphere(0.3f).setMoves(true);
        p.t.step(3);
        ASSERT_EQ(zoneLog.folded(), (std::vector<std::string>{"enter Visitor", "stay Visitor"}));

        c.leave(p, visitor);
        // One step would be enough for the exit; the others show that neither a stay nor a second
        // exit follows. The Recorder reads the visitor's name through its collider during the
        // exit, so a destroyed visitor must still be readable at that moment.
        p.t.step(4);
        EXPECT_EQ(zoneLog.folded(), (std::vector<std::string>{"enter Visitor", "stay Visitor", "exit Visitor"}));
    }
}

TEST(PhysicsStepTest, BodyContactWithFloorBeginsStaysAndEnds) {
    PhysicsTest p;
    Collider& floor = p.floor();
    auto& floorLog = floor.object().add<Recorder>();
    SceneObject& crate = p.object("Crate", {0, 1, 0});
    crate.add<Collider>().makeBox({1, 1, 1});
    auto& body = crate.add<RigidBody>();
    auto& crateLog = crate.add<Recorder>();

    p.t.stepSeconds(1.5f);  // falls half a unit and settles
    EXPECT_NEAR(crate.transform.position().y, 0.5f, 0.02f);
    ASSERT_EQ(crateLog.folded(), (std::vector<std::string>{"begin Floor", "stay Floor"}));
    EXPECT_EQ(floorLog.folded(), (std::vector<std::string>{"begin Crate", "stay Crate"}));

    // Recorder stores a collision with every contact event, so the first one stored belongs to
    // "begin Floor".
    const Collision& first = crateLog.contacts.front();
    EXPECT_EQ(first.collider, &floor);
    ASSERT_FALSE(first.contacts.empty());
    EXPECT_NEAR(first.contacts[0].normal.y, 1, 1e-3f);                   // from the floor up into the crate
    // Each side is given the normal that points towards itself, so the floor sees the same contact
    // with the opposite sign.
    EXPECT_NEAR(floorLog.contacts.front().contacts[0].normal.y, -1, 1e-3f);
    // A drop of half a unit under 9.81 ends at about 3.1 units a second, so -1 leaves a wide
    // margin.
    EXPECT_LT(first.relativeVelocity.y, -1.0f);                           // it was falling onto the floor

    body.useGravity = false;
    // Ten steps at 3 units a second lift the crate about half a unit, well clear of the floor, so
    // the contact has to end.
    body.setVelocity({0, 3, 0});
    p.t.step(10);
    EXPECT_EQ(crateLog.folded(), (std::vector<std::string>{"begin Floor", "stay Floor", "end Floor"}));
    EXPECT_EQ(floorLog.folded(), (std::vector<std::string>{"begin Crate", "stay Crate", "end Crate"}));
}

TEST(PhysicsStepTest, IgnoredPairsPassThroughAndUnignoringRestores) {
    PhysicsTest p;
    Collider& floor = p.floor();
    SceneObject& crate = p.object("Crate", {0, 1, 0});
    Collider& crateBox = crate.add<Collider>().makeBox({1, 1, 1});
    crate.add<RigidBody>();
    p.physics.ignore(floor, crateBox);
    // The pair is asked for in the opposite order from the one it was set in: ignoring has no
    // direction.
    EXPECT_TRUE(p.physics.isIgnored(crateBox, floor));
    p.t.stepSeconds(1);
    EXPECT_LT(crate.transform.position().y, -1.0f);  // fell through

    p.physics.ignore(floor, crateBox, false);
    crate.transform.setPosition({0, 1, 0});
    // The fall has left the crate moving down at nearly 10 units a second. Moving the object does
    // not clear that, so it is zeroed to repeat the gentle drop.
    crate.get<RigidBody>()->setVelocity({0, 0, 0});
    p.t.stepSeconds(1.5f);
    EXPECT_NEAR(crate.transform.position().y, 0.5f, 0.02f);

    // A trigger volume ignores its ignored partner too, and sees it again once restored.
    SceneObject& zone = p.object("Zone", {0, 0.5f, 0});
    Collider& zoneBox = zone.add<Collider>().makeBox({3, 3, 3}).makeTrigger();
    auto& zoneLog = zone.add<Recorder>();
    // The crate already rests inside this volume. The pair is ignored before the zone's first
    // step, so not even one enter may slip out.
    p.physics.ignore(zoneBox, crateBox);
    p.t.step(3);
    EXPECT_EQ(zoneLog.count("enter Crate"), 0);
    p.physics.ignore(zoneBox, crateBox, false);
    p.t.step(3);
    // Nothing moved in between, so restoring the pair must itself bring the enter for an overlap
    // that was there all along.
    EXPECT_EQ(zoneLog.folded(), (std::vector<std::string>{"enter Crate", "stay Crate"}));
}

TEST(PhysicsStepTest, IgnoredPairLetsTheMoverWalkThroughADoor) {
    PhysicsTest p;
    p.floor();
    Collider& door = p.box("Door", {0, 1, 2}, {2, 2, 0.2f});
    SceneObject& player = p.object("Player", {0, 1.02f, 0});
    auto& mover = player.add<CharacterMover>();
    mover.makeCapsule(0.4f, 2.0f);
    p.physics.ignore(door, mover);
    // No world step runs here: each move() acts at once, and 60 of them cover about 4 units, past
    // the door at z = 1.9 to 2.1. The small downward part presses the mover onto the floor.
    for (int i = 0; i < 60; ++i) mover.move({0, -0.01f, 4 * p.dt()});
    EXPECT_GT(player.transform.position().z, 3.0f);

    p.physics.ignore(door, mover, false);
    for (int i = 0; i < 60; ++i) mover.move({0, -0.01f, -4 * p.dt()});
    // Coming back from the far side, the mover must stop with its centre one radius (0.4) from the
    // door's face at 2.1. Unhindered, it would return to about z = 0.
    EXPECT_GT(player.transform.position().z, 2.1f + 0.4f - 0.01f);  // stopped by the door again
}

TEST(PhysicsStepTest, SameInputsGiveTheSamePositions) {
    auto run = [] {
        PhysicsTest p;
        p.floor();
        std::vector<SceneObject*> crates;
        for (int i = 0; i < 6; ++i) {
            // Each crate starts 0.1 above the one below and 0.3 to its side, with more spin the
            // higher it is, so the pile meets in many uneven contacts.
            SceneObject& crate = p.object("Crate", {0.3f * static_cast<float>(i), 1.0f + 1.1f * static_cast<float>(i), 0});
            crate.add<Collider>().makeBox({1, 1, 1});
            crate.add<RigidBody>().setAngularVelocity({0, 10.0f * static_cast<float>(i), 0});
            crates.push_back(&crate);
        }
        SceneObject& player = p.object("Player", {3, 1, 0});
        auto& mover = player.add<CharacterMover>();
        std::vector<glm::vec3> out;
        for (int f = 0; f < 120; ++f) {
            p.t.step();
            mover.move(glm::vec3(-1.5f, -9.81f, 0) * p.dt());
        }
        for (SceneObject* c : crates) out.push_back(c->transform.position());
        out.push_back(player.transform.position());
        return out;
    };
    const auto first = run();
    // The comparison is exact, with no tolerance: a difference in the last bit of one coordinate
    // fails it. Each run builds its own world, so nothing is shared between them.
    EXPECT_EQ(first, run());
}

TEST(PhysicsStepTest, GravityIsAWorldSetting) {
    PhysicsTest p;
    EXPECT_EQ(p.physics.gravity(), glm::vec3(0, -9.81f, 0));
    p.physics.setGravity({0, -2, 0});
    SceneObject& ball = p.object("Ball", {0, 10, 0});
    ball.add<Collider>().makeSphere(0.5f);
    ball.add<RigidBody>();
    p.t.stepSeconds(1);
    const float t = 60 * p.dt();
    // After 60 steps of 1/60 s the formula gives y = 9 and a speed of -2. Adding up motion step by
    // step can differ from it by about 2 * t * dt / 2 = 0.017, which the tolerance allows for.
    EXPECT_NEAR(ball.transform.position().y, 10 - 0.5f * 2 * t * t, 0.05f);
    EXPECT_NEAR(ball.get<RigidBody>()->velocity().y, -2 * t, 0.05f);
}

}  // namespace
}  // namespace eb::testing
