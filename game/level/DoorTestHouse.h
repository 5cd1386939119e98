#pragma once
// A small house built in code for the doors, the pick-ups and the exit: the player test level's
// rig spawns facing four rooms in a row behind the entrance door, a room door, a locked door and
// the exit door, with a wardrobe, a cabinet and a locker, eight books (one at a random place of
// three), a key (at a random place of three), the counters and signs, and the escape ending.
// The doors are figures that swing on their hinges with open and close clips and their sounds.
// Tests and `eightbooks --scene DoorTest` use it.

#include <vector>

#include <glm/vec3.hpp>

#include "game/player/PlayerTestLevel.h"

namespace eb {
class World;
class SceneObject;
}  // namespace eb

namespace game {

class CountBooks;
class CountKeys;
class EscapeEnding;
class OpenDoor;
class PickUpObject;
class startGameOverAds;

inline constexpr const char* kDoorTestScene = "DoorTest";

struct DoorTestHouse {
    static constexpr float kDoorWidth = 1.2f;
    static constexpr float kDoorSeconds = 1.0f;  // a door's open or close clip

    PlayerTestRig rig;
    eb::SceneObject* entrance = nullptr;    // "enterDoor"
    eb::SceneObject* roomDoor = nullptr;    // "doorRclosed"
    eb::SceneObject* lockedDoor = nullptr;  // "doorLocked", a room door once unlocked
    eb::SceneObject* exitDoor = nullptr;    // "ExitDoor"
    eb::SceneObject* wardrobe = nullptr;    // the wardrobe's door, "gardeVdoorClosed"
    eb::SceneObject* cabinet = nullptr;     // the cabinet's flap, "cabinetHdoorClosed"
    eb::SceneObject* locker = nullptr;      // the locker's door
    std::vector<eb::SceneObject*> bookPlaces;  // every book and prepared book copy
    std::vector<eb::SceneObject*> keyPlaces;
    OpenDoor* opener = nullptr;
    PickUpObject* picker = nullptr;
    CountBooks* books = nullptr;
    CountKeys* keys = nullptr;
    EscapeEnding* ending = nullptr;
    startGameOverAds* gameController = nullptr;

    // Where the player stands at each wall to tap its door (x 0, looking along -z).
    static constexpr float kEntranceZ = -4, kRoomDoorZ = -14, kLockedDoorZ = -21, kExitZ = -28;
};

// Builds the house into the world (the player test level included); returns what tests use.
DoorTestHouse buildDoorTestHouse(eb::World& world);

// Registers the house as the scene "DoorTest".
void registerDoorTestScene(eb::World& world);

// A room door figure: the object at the hinge carries the tag, the leaf's solid collider, a
// trigger volume around it, the clip player ("DoorOpenR", "DoorCloseR", "DoorDead") and
// OpenCloseDoor with its door stop (a carving obstacle where the open leaf stands). The closed
// leaf runs from the hinge along the yaw's +x; it opens by `swing` degrees.
eb::SceneObject& makeRoomDoor(eb::World& world, const char* name, glm::vec3 hinge, float yaw, float swing,
                              const char* tag = "doorRclosed");

}  // namespace game
