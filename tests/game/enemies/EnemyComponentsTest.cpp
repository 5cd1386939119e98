// The enemies' classes by name, and the fields a scene can set on them.

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/ComponentTypes.h"
#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "game/GameComponents.h"
#include "game/enemies/AIfollow.h"
#include "game/enemies/AIfollow2.h"
#include "game/enemies/EnemyEye.h"
#include "game/enemies/EnemyEye2.h"
#include "tests/game/level/FieldNames.h"

namespace game {
namespace {

// registerGameComponents() has to run first, since make() finds a class by its name in the global
// table. dynamic_cast gives null for a null pointer and for an object of another class alike, so
// the one check covers both.
TEST(EnemyComponentsTest, EachClassIsMadeByItsName) {
    registerGameComponents();
    eb::World world;
    auto& o = world.create("Enemy");
    const auto& types = eb::ComponentTypes::global();
    EXPECT_NE(dynamic_cast<AIfollow*>(types.make("AIfollow", o)), nullptr);
    EXPECT_NE(dynamic_cast<AIfollow2*>(types.make("AIfollow2", o)), nullptr);
    EXPECT_NE(dynamic_cast<EnemyEye*>(types.make("EnemyEye", o)), nullptr);
    EXPECT_NE(dynamic_cast<EnemyEye2*>(types.make("EnemyEye2", o)), nullptr);
}

TEST(EnemyComponentsTest, FieldListsHoldTheDataModel) {
    eb::World world;
    auto& o = world.create("Enemy");
    // The casts give the braced list one element type; AIfollow* and AIfollow2* side by side would
    // not compile. Both controllers must then pass the same checks.
    for (Chaser* c : {static_cast<Chaser*>(&o.add<AIfollow>()), static_cast<Chaser*>(&o.add<AIfollow2>())}) {
        test::FieldNames names;
        c->fields(names);
        // These 38 names are a part of the whole list. The total of 74 below catches a field added
        // or dropped beyond them.
        for (const char* n : {"animationHolder", "monsterHeadAnim",
                              "maniacHandSmash", "yellowRay1", "yellowRay2", "yellowRayLenght", "breathSoundHolder",
                              "screamSoundHolder", "maniacFootstepsWalk", "maniacFootstepsFollow", "openDoorSound", "closeDoorSound", "seeRange", "attackRange",
                              "RobotRotatespeed", "seeClosedDoorTimer", "seeOpenDoorTimer", "timerOnOff", "timerStop",
                              "seePlayer", "PlayerVisible", "playerVisibleTimer", "playerHiding", "reduseraTimerHiding",
                              "attackingPlayer", "FollowPlayer", "ManiacSeeLocker", "seeLockerDoor", "robotdead",
                              "Stucktimer", "velmoraActive", "damp", "stopFollowRange", "soundeffectsHolder",
                              "strikeClip", "restClip", "blowFrom", "blowTo"})
            EXPECT_TRUE(names.names.count(n)) << n;
        // Every public field but distance, distanceWaypoint and heldAtDoor, which each frame
        // measures anew, and those the start finds or sets, which no scene value would survive.
        EXPECT_EQ(names.names.size(), 74u);
        // The set swallows a repeat, the order does not: a field listed twice would leave 74 names
        // but 75 entries.
        EXPECT_EQ(names.order.size(), 74u) << "each once";
        // The total alone would miss a settable field swapped for one of these.
        for (const char* n : {"distance", "target", "player", "nav1", "nav14", "navComponent", "timer", "number", "stopFollow",
                              "StucktimerOnOff"})
            EXPECT_FALSE(names.names.count(n)) << n;
    }
    // The eyes' lists are short enough to compare whole, so a missing, extra or renamed field
    // fails for either eye.
    for (EnemySight* eye : {static_cast<EnemySight*>(&o.add<EnemyEye>()), static_cast<EnemySight*>(&o.add<EnemyEye2>())}) {
        test::FieldNames names;
        eye->fields(names);
        EXPECT_EQ(names.names, (std::set<std::string>{"target", "seePlayerAlarm", "animationHolder", "robotIsDead", "seePlayerTemp",
                                                     "seePlayerTimer", "eyeDistance"}));
    }
}

// The defaults of the data model.
TEST(EnemyComponentsTest, DefaultsAreTheDataModels) {
    // No frame is stepped here, so these are the values before any update has changed them.
    eb::World world;
    auto& c = world.create("Mother").add<AIfollow>();
    EXPECT_FLOAT_EQ(c.seeRange, 10);
    EXPECT_FLOAT_EQ(c.attackRange, 4);
    EXPECT_FLOAT_EQ(c.RobotRotatespeed, 0.1f);
    EXPECT_FLOAT_EQ(c.seeClosedDoorTimer, 3);
    EXPECT_FLOAT_EQ(c.seeOpenDoorTimer, 5);
    EXPECT_TRUE(c.timerOnOff);
    // True means it is not chasing: the house tests find it true on patrol and false once the
    // chase is on.
    EXPECT_TRUE(c.stopFollow);
    EXPECT_EQ(c.damp, 5);
    EXPECT_FLOAT_EQ(c.stopFollowRange, 4);
    // Seconds of memory left, none at first. Set to 5 in the sight test, it reads about 4 after 60
    // frames of 1/60 s.
    EXPECT_FLOAT_EQ(c.playerVisibleTimer, 0);
    auto& eye = world.create("Eye").add<EnemyEye>();
    EXPECT_FALSE(eye.robotIsDead);
    // Zero holds only until the eye's first frame, which sets it to 10.
    EXPECT_FLOAT_EQ(eye.seePlayerTimer, 0);
}

}  // namespace
}  // namespace game
