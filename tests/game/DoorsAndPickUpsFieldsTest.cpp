// The signs, pick-ups, counters, random places and door classes are made by name and list the
// fields scene files set, under the names the scenes use.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/ComponentTypes.h"
#include "engine/core/Fields.h"
#include "engine/testing/TestWorld.h"
#include "game/GameComponents.h"
#include "tests/game/level/FieldNames.h"

namespace game {
namespace {

using Names = std::vector<std::string>;

// Makes each listed component through the global type registry, lets it report its fields to a
// FieldNames collector, and compares the collected names with the table. The world is there to own
// the objects and is not stepped, so the field lists are read from components that have not run a
// frame.
TEST(DoorsAndPickUpsFieldsTest, EachClassIsMadeByNameAndListsItsSceneFields) {
    // The registry has to be filled first, since make() below looks the classes up by the names
    // registered here.
    registerGameComponents();
    const std::map<std::string, Names> expected = {
        {"TextInactivate", {"travelDown", "timer"}},
        {"PickUpObject",
         {"mapButton", "pickUpMap", "pickUpKey", "pickUpBook", "triggerShouldHaveMap", "keyCountHolder",
          "bookCountHolder", "playerHaveMap"}},
        {"CountKeys", {"keys", "keyText"}},
        {"CountBooks", {"books", "bookText", "findAllBooks", "allaBooksSkylt"}},
        {"RandomBookPlace", {"bookPlace1", "bookPlace2", "bookPlace3", "number"}},
        {"RandomKeyPlace", {"keyPlace1", "keyPlace2", "keyPlace3", "number"}},
        {"OpenDoor",
         {"cellarDoorOpen", "cellarDoorClose", "cellarDoorUnlock", "doorLockedLjud", "garderobDoorOpen",
          "garderobDoorClose", "openEnterDoor", "touchExitDoor", "lockerDoorOpen", "lockerDoorClose", "touchExitDoorSkylt", "DoorIsLockedSkylt",
          "oneKeyUsedSkylt", "keyCounter", "bookCounter", "screenSoundHolder", "HuntingMusicHolder", "escapeEnding",
          "fadeMusic"}},
        {"EscapeEnding",
         {"playerHealth", "playerController", "cameraLook", "blackScreen", "escapedText", "signs", "gameController",
          "fadeSeconds", "menuDelay"}},
        {"OpenCloseDoor",
         {"openTag", "closedTag", "doorOpen", "doorHealth", "doorDead", "doorStop", "doorDeadLjud", "DoorMoving"}},
        {"OpenCloseDoorV", {"openTag", "closedTag", "doorOpen", "doorHealth", "doorDead", "doorStop", "doorDeadLjud"}},
        {"openCloseCabinetH", {"openTag", "closedTag", "cabinetDoorOpen"}},
        {"openCloseCabinetV", {"openTag", "closedTag", "cabinetDoorOpen"}},
        {"openCloseGarderob", {"openTag", "closedTag", "garderobDoorOpen"}},
        {"openCloseGarderobH", {"openTag", "closedTag", "garderobDoorOpen"}},
        {"lockerdoorscript", {"openTag", "closedTag", "doorOpen"}},
        {"ManiacArmSmash", {"smashSound"}},
        {"enableDisableCarve", {"doorOpenCarve"}},
    };
    eb::TestWorld t;
    for (const auto& [name, fields] : expected) {
        // Each component gets an object of its own, named after its class, so no two of the
        // classes share an object.
        eb::Component* made = eb::ComponentTypes::global().make(name, t.world.create(name));
        // Stops the whole test at the first name that cannot be made, because made is dereferenced
        // just below.
        ASSERT_NE(made, nullptr) << name << " is not registered";
        test::FieldNames r;
        made->fields(r);
        // Compares whole lists, so a missing, extra, misspelt or reordered field fails. A field
        // added to one of these classes needs its name added at the same place in the table.
        EXPECT_EQ(r.order, fields) << name;
    }
}

}  // namespace
}  // namespace game
