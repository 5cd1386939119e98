/*
 * Checks the house level as its scene file builds it, before any tap or enemy comes into play: the
 * navigation mesh, the ground outside, a full walk from the spawn to the exit door, the health
 * bar, and the names and tags that are looked up. Each test loads the level afresh through the
 * fixture, so moving the player or changing his health in one cannot reach another. The relocation
 * spots serve both the mesh test and the ground test. Distances are mostly measured flat, with
 * height judged on its own, because the house has more than one storey.
 */
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "HouseLevelFixture.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/level/PlayerHealth.h"
#include "game/player/FPSControllerNEW.h"
#include "game/player/Footsteps.h"
#include "game/player/Joystick.h"

namespace game {
namespace {

using test::HouseLevelTest;

// The fixed spots the relocation triggers put the enemies at.
const glm::vec3 kRelocationSpots[] = {
    {-26.63163f, -0.4069293f, -68.76413f},
    {35.6989f, -0.2653347f, -53.93346f},
    {59.94579f, -0.2653347f, 52.75196f},
    {-31.43975f, -0.2653347f, 48.91521f},
};

// Height is left out, so an object's pivot may sit above or below the floor without adding to the
// distance: (0, 0, 0) and (3, 5, 4) are 5 apart.
float flatDistance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// A path can be found and still stop short of its goal, so completeness and the place of the last
// corner are checked as well.
TEST_F(HouseLevelTest, FromTheSpawnTheMeshReachesEveryWaypointAndRelocationSpot) {
    auto& nav = t.world.system<eb::Navigation>();
    const glm::vec3 spawn = find("PlayerSpawn").transform.position();
    std::vector<std::pair<std::string, glm::vec3>> goals;
    for (int i = 1; i <= 14; ++i) {
        const std::string name = "Nav" + std::to_string(i);
        goals.emplace_back(name, find(name).transform.position());
    }
    for (int i = 0; i < 4; ++i) goals.emplace_back("relocation spot " + std::to_string(i + 1), kRelocationSpots[i]);
    for (const auto& [name, at] : goals) {
        EXPECT_TRUE(nav.isOnMesh(at, 0.5f)) << name << " lies on the walkable floor";
        const eb::NavPath path = nav.findPath(spawn, at);
        // Stops the test here on failure, because the checks below read the last corner and an
        // empty path has none.
        ASSERT_TRUE(path.found()) << name;
        EXPECT_TRUE(path.complete) << name;
        EXPECT_LT(flatDistance(path.corners.back(), at), 0.5f) << name;
        // The flat check alone would accept a path that ends on the floor above or below. The
        // floors the door tests stand on are 3.2 apart, at 0.05 and 3.25, so 0.6 tells them apart.
        EXPECT_LT(std::abs(path.corners.back().y - at.y), 0.6f) << name << " on its own storey";
    }
}

TEST_F(HouseLevelTest, TheGroundOutsideIsTerrainBelowHeightZero) {
    // Straight down from the spawn and from each relocation spot, the first thing hit is the
    // yard's ground, tagged for footsteps and Velmora, with its top below 0.
    auto& physics = t.world.system<eb::PhysicsWorld>();
    std::vector<glm::vec3> points(std::begin(kRelocationSpots), std::end(kRelocationSpots));
    points.push_back(find("PlayerSpawn").transform.position());
    for (glm::vec3 p : points) {
        const auto hit = physics.raycast({p.x, p.y + 0.15f, p.z}, {0, -1, 0}, 20);  // from below the player's feet
        // An assertion that stops the test, since the hit is dereferenced right after it.
        ASSERT_TRUE(hit.has_value()) << p.x << ", " << p.z;
        EXPECT_EQ(hit->object->tag, "Terrain");
        EXPECT_LT(hit->point.y, 0);
    }
}

TEST_F(HouseLevelTest, ThePlayerWalksFromTheSpawnInThroughTheEntranceToTheExitDoor) {
    eb::SceneObject& player = find("Player");
    auto* pad = find("MovePad").get<Joystick>();
    ASSERT_NE(pad, nullptr);
    // The player opens the entrance door as a tap would: its clip swings it out of the way.
    auto* entrance = find("EnterDoor").get<eb::ClipPlayer>();
    ASSERT_NE(entrance, nullptr);
    ASSERT_TRUE(entrance->hasClip("OpenEnterDoor"));
    entrance->play("OpenEnterDoor");
    // The leaf needs time to swing clear, or he would walk into it.
    t.stepSeconds(1.5f);

    // Then walks: the pad held forward, the body turned towards the next corner of the path.
    const glm::vec3 exitDoor = find("ExitDoor").transform.position();
    const glm::vec3 goal = exitDoor + glm::vec3{-0.9f, 0, -0.5f};  // in front of the door, inside
    // Planned once, from where he stands now; the walk below follows these corners and does not
    // plan again.
    const eb::NavPath path = t.world.system<eb::Navigation>().findPath(player.transform.position(), goal);
    ASSERT_TRUE(path.complete);
    auto* steps = player.get<Footsteps>();
    ASSERT_NE(steps, nullptr);
    EXPECT_TRUE(steps->dirtWalk) << "the yard sounds of dirt";
    bool concrete = false;
    // With the joystick switched off, the position written by hand on the next line stays put for
    // the whole walk.
    pad->setEnabled(false);
    pad->position = {0, 1};
    // Corner 0 is the place he starts from, so the first one to head for is 1.
    std::size_t next = 1;
    // The limit is 2400 frames, 40 seconds at 60 a second. If he gets stuck the loop still ends,
    // and the corner count after it fails.
    for (int frame = 0; frame < 60 * 40 && next < path.corners.size(); ++frame) {
        const glm::vec3 at = player.transform.position();
        // Close enough counts as reached. Moving on takes no step, so the next corner is looked at
        // from the same place.
        if (flatDistance(at, path.corners[next]) < 0.4f) {
            ++next;
            continue;
        }
        const glm::vec3 to = path.corners[next] - at;
        // Yaw 0 faces +z and 90 faces +x, hence x before z: a corner 2 away along x gives atan2(2,
        // 0), which is 90 degrees.
        player.transform.setEulerAngles({0, glm::degrees(std::atan2(to.x, to.z)), 0});
        t.step();
        // Remembered along the way, because by the end of the walk he is on wood and the flag can
        // no longer be read from his steps.
        concrete = concrete || steps->concreteWalk;
    }
    pad->position = {0, 0};
    t.step(5);
    EXPECT_EQ(next, path.corners.size()) << "every corner of the path reached";
    EXPECT_LT(flatDistance(player.transform.position(), goal), 0.6f);
    // The goal lies about 1.03 from the door, so even 0.6 off it he is at most 1.63 away, inside
    // this limit.
    EXPECT_LT(flatDistance(player.transform.position(), exitDoor), 2.0f) << "within reach of a tap on the exit door";
    EXPECT_NEAR(player.transform.position().y, 0, 0.3f) << "on the ground storey's floor";
    EXPECT_TRUE(concrete) << "the step at the entrance sounds of concrete";
    EXPECT_TRUE(steps->woodWalk) << "the house's floor sounds of wood";
}

TEST_F(HouseLevelTest, TheHealthBarIsScaledWithTheHealth) {
    auto* health = find("Player").get<PlayerHealth>();
    ASSERT_NE(health, nullptr);
    const eb::SceneObject& bar = find("HealthMeter");
    // Read before the health changes, so the test holds for whatever size the scene file gives the
    // bar. Half health must then give half of it.
    const float full = bar.transform.localScale().y;
    ASSERT_GT(full, 0) << "the bar is sized by its scale, which the health scales";
    health->health = 50;
    t.step();
    EXPECT_NEAR(bar.transform.localScale().y, full / 2, full * 0.02f);
}

TEST_F(HouseLevelTest, NamedObjectsAndTagsTheBehavioursLookUp) {
    for (const char* name : {"Player", "Main Camera", "LookAt", "ScreenEffect", "PlayerSpawn", "TriggerArea1", "TriggerArea2", "TriggerArea3", "TriggerArea4",
                             "TriggerBigHead", "TriggerMomFly", "WashingMashineTrigger", "MapTable", "Lucka"})
        EXPECT_NE(t.world.find(name), nullptr) << name;
    // The screens that wait hidden until something shows them.
    for (const char* name : {"OneMoreChanceMenu", "networkProblemMenu", "OptionMenu", "QuitGameMenu", "MapView", "FlashlightOff"}) {
        const eb::SceneObject* hidden = nullptr;
        // Goes through the world's full object list, since a lookup by name does not find hidden
        // objects.
        for (const auto& o : t.world.objects())
            if (o->name == name) hidden = o.get();
        ASSERT_NE(hidden, nullptr) << name;
        EXPECT_FALSE(hidden->activeSelf()) << name;
    }
    EXPECT_EQ(find("Player").tag, "Player");
    EXPECT_EQ(find("FoldedMap").tag, "mapTable");
    EXPECT_EQ(find("EnterDoor").tag, "enterDoor");
    EXPECT_EQ(find("ExitDoor").tag, "ExitDoor");
    auto door = [this](const char* doorway) -> const eb::SceneObject& {
        for (const eb::Transform* child : find(doorway).transform.children())
            if (child->object().name == "Door") return child->object();
        // Reports the failure but still returns a valid object, so the remaining checks can run.
        ADD_FAILURE() << doorway << " has no Door";
        return find(doorway);
    };
    EXPECT_EQ(door("StorageDoor").tag, "doorLocked");
    EXPECT_EQ(door("KitchenDoor").tag, "doorRclosed");
    // Hidden objects are not found: of each random placer's three copies one is shown at the start.
    EXPECT_EQ(t.world.findAllWithTag("book").size(), 8u) << "five books in place, three at one of their places each";
    EXPECT_EQ(t.world.findAllWithTag("doorKey").size(), 2u);
    for (const char* placer : {"RandomBook6", "RandomBook7", "RandomBook8", "RandomKey2"}) {
        int shown = 0;
        // The child list includes the hidden copies, so each one's own active flag is what gets
        // counted.
        for (const eb::Transform* child : find(placer).transform.children()) shown += child->object().activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, 1) << placer;
    }
}

}  // namespace
}  // namespace game
