/*
 * Plays through a small house as a player would, with one finger on the movement knob and another
 * tapping doors, books and keys. SetUp registers the house and a bare menu as scenes and loads the
 * house, whose builder fills the house member that the helpers read. The tests walk along -z from
 * the entrance towards the exit, so the order of walks and taps matters: a closed door has to be
 * opened before the next walk can arrive. Reaching the exit with eight books starts an ending that
 * loads the menu, counted by menuLoads.
 */
#include "game/level/DoorTestHouse.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/animation/ClipPlayer.h"
#include "engine/audio/Audio.h"
#include "engine/gui/GuiText.h"
#include "engine/gui/GuiTexture.h"
#include "engine/host/HostLink.h"
#include "engine/host/RecordingHost.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/testing/TestWorld.h"
#include "game/level/EscapeEnding.h"
#include "game/level/OpenCloseDoor.h"
#include "game/level/PlayerHealth.h"
#include "game/level/startGameOverAds.h"
#include "game/player/CountBooks.h"
#include "game/player/CountKeys.h"
#include "game/player/FPSControllerNEW.h"
#include "game/player/Joystick.h"

namespace game {
namespace {

class DoorTestHouseTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.world.time.fixedDeltaTime = 1.0f / 60.0f;
        // The builder runs when the scene is loaded, so house holds nothing usable until loadNow
        // below.
        t.world.scenes.add(kDoorTestScene, [this](eb::World& w) { house = buildDoorTestHouse(w); });
        t.world.scenes.add("Menu", [this](eb::World& w) {
            // Counting the builds of this scene is how the tests tell one return to the menu from
            // several.
            ++menuLoads;
            w.create("Menu");
        });
        t.world.scenes.loadNow(kDoorTestScene);
        t.step();
    }

    glm::vec3 position() const { return house.rig.player->transform.position(); }
    // Needs a main camera in the active scene. The menu built above has none, so this must not be
    // called once the ending has loaded it.
    eb::Camera& camera() { return *eb::Camera::main(t.world); }
    bool playing(const char* clip) {
        int n = 0;
        for (const auto& p : t.world.system<eb::Audio>().playing()) n += p.clip == clip;
        return n > 0;
    }

    // Walks straight ahead (along -z) until the player is at z or beyond.
    void walkTo(float z) {
        // Holds the knob pushed forward and steps until z is passed, for at most 60 * 20 = 1200
        // frames, or 20 seconds. The player may stop a little beyond z. A failed assertion here
        // leaves this helper but not the calling test, which goes on from wherever the player
        // stands.
        t.press(1, kKnob, 1);
        t.step();
        t.moveTo(1, kKnob + glm::vec2(0, 200));
        for (int frame = 0; frame < 60 * 20 && position().z > z; ++frame) t.step();
        t.release(1);
        t.step(2);
        ASSERT_LE(position().z, z) << "blocked at " << position().z;
    }
    void walkBackTo(float z) {
        t.press(1, kKnob, 1);
        t.step();
        // The same push in the opposite direction: he backs away without turning, so what was
        // ahead stays in view.
        t.moveTo(1, kKnob - glm::vec2(0, 200));
        for (int frame = 0; frame < 60 * 20 && position().z < z; ++frame) t.step();
        t.release(1);
        t.step(2);
        ASSERT_GE(position().z, z);
    }
    void tapAt(glm::vec2 point) {
        t.tap(0, point);
    }
    // The middle of a 1920 by 1080 screen, so it hits whatever the player is facing.
    void tapAhead() { tapAt({960, 540}); }
    // Taps every book and key in sight and within reach; returns how many were there.
    int tapEverythingInReach() {
        int tapped = 0;
        for (const char* tag : {"book", "doorKey"})
            for (eb::SceneObject* o : t.world.findAllWithTag(tag)) {
                const glm::vec3 p = camera().worldToScreenPoint(o->transform.position());
                // The z of a screen point is its distance in front of the camera. Things behind
                // it, more than 3.8 away or outside the picture are left for a later stop.
                if (p.z <= 0 || p.z > 3.8f || p.x < 0 || p.x > 1920 || p.y < 0 || p.y > 1080) continue;
                tapAt({p.x, p.y});
                // Counts taps, not pickups; the test that adds these up also compares them with
                // the books actually held.
                ++tapped;
            }
        return tapped;
    }
    // A door leaf's far edge, where its swing shows.
    static glm::vec3 leafEdge(const eb::SceneObject& door) {
        // The leaf's own origin is its hinge, so a point one door width along x lies on the edge
        // that moves most.
        return door.transform.transformPoint({DoorTestHouse::kDoorWidth, 1, 0});
    }

    // The sums give (278.4, 246). Screen y grows upwards here, so adding to it pushes the knob
    // forward.
    static constexpr glm::vec2 kKnob{172.8f + 105.6f, 140.4f + 105.6f};

    // Declared before host, whose initialiser already reaches into this world.
    eb::TestWorld t;
    eb::RecordingHost& host = t.world.system<eb::HostLink>().install(std::make_unique<eb::RecordingHost>());
    DoorTestHouse house;
    int menuLoads = 0;
};

TEST_F(DoorTestHouseTest, DoorsSwingOnTheirHingesWithTheirSounds) {
    const glm::vec3 hinge = house.entrance->transform.position();
    const glm::vec3 closedEdge = leafEdge(*house.entrance);
    tapAhead();
    EXPECT_TRUE(playing("entrance opens"));
    t.stepSeconds(1.7f);
    const glm::vec3 openEdge = leafEdge(*house.entrance);
    // An unchanged distance to the hinge tells a turn from a slide; the next check shows that the
    // edge really moved.
    EXPECT_NEAR(glm::distance(openEdge, hinge), glm::distance(closedEdge, hinge), 0.01f) << "turns about its hinge";
    EXPECT_LT(openEdge.z, closedEdge.z - 1) << "swung into the house";
    EXPECT_EQ(house.entrance->tag, "Untagged");

    walkTo(-12);
    eb::SceneObject& door = *house.roomDoor;
    const glm::vec3 shut = leafEdge(door);
    tapAhead();
    EXPECT_TRUE(playing("room door opens"));
    t.stepSeconds(DoorTestHouse::kDoorSeconds + 0.1f);
    EXPECT_EQ(door.tag, "doorRopen");
    // The hinge is at minus half a width, and a quarter turn leaves the far edge at the hinge's x
    // but one full width further along -z.
    EXPECT_NEAR(leafEdge(door).x, -DoorTestHouse::kDoorWidth / 2, 0.05f);
    EXPECT_NEAR(leafEdge(door).z, DoorTestHouse::kRoomDoorZ - DoorTestHouse::kDoorWidth, 0.05f);
    EXPECT_TRUE(door.get<OpenCloseDoor>()->doorStop->get<eb::NavObstacle>()->isCarving());

    // Closing: the open leaf is off to the left of the aisle, so turn the view towards it.
    door.get<eb::ClipPlayer>()->play("DoorCloseR");  // as an enemy closes it
    t.stepSeconds(DoorTestHouse::kDoorSeconds + 0.1f);
    EXPECT_NEAR(glm::distance(leafEdge(door), shut), 0, 0.05f);
    EXPECT_EQ(door.tag, "doorRclosed");
    EXPECT_FALSE(door.get<OpenCloseDoor>()->doorStop->get<eb::NavObstacle>()->isCarving());
}

TEST_F(DoorTestHouseTest, AClosedDoorBlocksAndAMovedDoorSwingsThroughThePlayer) {
    tapAhead();
    t.stepSeconds(1.7f);
    walkTo(-12);
    // The push is done by hand because walkTo would fail the test on not arriving, and here not
    // arriving is the point.
    t.press(1, kKnob, 1);
    t.step();
    t.moveTo(1, kKnob + glm::vec2(0, 200));
    t.stepSeconds(2);
    t.release(1);
    t.step();
    EXPECT_GT(position().z, DoorTestHouse::kRoomDoorZ) << "the closed door stops him";

    walkBackTo(-11.5f);  // out of the door's trigger volume
    tapAhead();
    t.stepSeconds(DoorTestHouse::kDoorSeconds + 0.1f);
    // The way here leads through the trigger of a door that has already moved, and that entry is
    // what switches off the collision between him and the leaf.
    walkTo(-14.3f);  // in the doorway
    auto& physics = t.world.system<eb::PhysicsWorld>();
    EXPECT_TRUE(physics.isIgnored(*house.roomDoor->get<eb::Collider>(), *house.rig.player->get<eb::CharacterMover>()))
        << "walking into the moved door's trigger let him through its leaf";
    house.roomDoor->get<eb::ClipPlayer>()->play("DoorCloseR");
    t.stepSeconds(DoorTestHouse::kDoorSeconds + 0.1f);
    EXPECT_EQ(house.roomDoor->tag, "doorRclosed") << "it shut with him in its way";
    // Arrival is checked inside walkTo, so a leaf that still blocked him would fail there.
    walkTo(-16);  // and he walks on through the leaf
}

TEST_F(DoorTestHouseTest, PlayedToTheExitWithEightBooksReturnsToTheMenuOnce) {
    tapAhead();  // the entrance
    t.stepSeconds(1.7f);
    // Adds up the taps from each stop. Keys count too, which is why the total further down is nine
    // and not eight.
    int taken = 0;
    walkTo(-5);
    taken += tapEverythingInReach();
    walkTo(-8);
    taken += tapEverythingInReach();
    EXPECT_EQ(house.keys->keys, 1) << "the key, wherever it lay";
    walkTo(-9.5f);
    // The wardrobe stands beside the path, so a point on its leaf is projected to the screen
    // instead of tapping straight ahead.
    tapAt({camera().worldToScreenPoint(house.wardrobe->transform.transformPoint({0.55f, 1.1f, 0})).x,
           camera().worldToScreenPoint(house.wardrobe->transform.transformPoint({0.55f, 1.1f, 0})).y});
    EXPECT_TRUE(playing("wardrobe opens"));
    t.stepSeconds(DoorTestHouse::kDoorSeconds + 0.1f);
    EXPECT_EQ(house.wardrobe->tag, "gardeVdoorOpen");
    // Tapped again after the wardrobe has opened, to pick up what can now be reached.
    taken += tapEverythingInReach();
    walkTo(-12);
    tapAhead();  // the room door
    t.stepSeconds(DoorTestHouse::kDoorSeconds + 0.1f);
    walkTo(-15);
    const glm::vec3 flap = house.cabinet->transform.transformPoint({0.7f, 0.55f, 0});
    const glm::vec3 onScreen = camera().worldToScreenPoint(flap);
    tapAt({onScreen.x, onScreen.y});
    t.stepSeconds(DoorTestHouse::kDoorSeconds + 0.1f);
    EXPECT_EQ(house.cabinet->tag, "cabinetHdoorOpen");
    taken += tapEverythingInReach();
    walkTo(-19);
    tapAhead();  // the locked door takes the key
    // The key picked up on the way is used up by the lock, taking the count from 1 to 0.
    EXPECT_EQ(house.keys->keys, 0);
    EXPECT_TRUE(playing("lock turns"));
    EXPECT_EQ(t.world.find("KeyText")->get<eb::GuiText>()->text, "0") << "the lower count from the next frame";
    EXPECT_NE(t.world.find("oneKeyUsedSkylt"), nullptr) << "the key sign is shown";
    t.stepSeconds(DoorTestHouse::kDoorSeconds + 0.1f);
    EXPECT_EQ(house.lockedDoor->tag, "doorRopen");
    walkTo(-22);
    taken += tapEverythingInReach();
    EXPECT_EQ(taken, 9) << "eight books and a key";
    EXPECT_EQ(house.books->books, 8);
    EXPECT_EQ(t.world.find("BookText")->get<eb::GuiText>()->text, "8 / 8");
    EXPECT_TRUE(house.books->findAllBooks);

    walkTo(-26);
    // Shows that the signs exist before the exit is tapped, so their absence afterwards is the
    // work of the ending.
    ASSERT_TRUE(t.world.find("SignCanvas"));
    tapAhead();  // the exit lets him out
    EXPECT_EQ(house.exitDoor->tag, "Untagged");
    EXPECT_TRUE(house.ending->escaped);
    auto& health = *house.rig.player->get<PlayerHealth>();
    EXPECT_TRUE(health.playerWon);
    EXPECT_FALSE(house.rig.controller->enabled()) << "the controls go";
    EXPECT_FALSE(house.rig.movePad->object().activeSelf()) << "the pad is hidden";
    EXPECT_TRUE(t.world.find("EscapedText")) << "the line is shown";
    EXPECT_FALSE(t.world.find("SignCanvas")) << "no sliding sign over the line";

    tapAhead();  // a second tap does nothing more
    // The wait is split to catch the order: after 2 seconds the screen is black but the menu has
    // not loaded, and after 4 more it has, once.
    t.stepSeconds(2);
    EXPECT_GT(house.ending->blackScreen->color.w, 0.99f);
    EXPECT_EQ(menuLoads, 0) << "a few seconds of the ending first";
    t.stepSeconds(4);
    EXPECT_EQ(menuLoads, 1);
    EXPECT_EQ(t.world.scenes.activeName(), "Menu");
    t.stepSeconds(5);
    EXPECT_EQ(menuLoads, 1) << "once";
    EXPECT_FLOAT_EQ(t.world.time.timeScale, 1);
}

// Skips the walk by setting the books and calling the ending directly. With the scale at zero, a
// delay counted in scaled time would never run out, so reaching the menu shows that the ending
// does not depend on it. The scale must also be back at 1 for the menu.
TEST_F(DoorTestHouseTest, TheEndingRunsEvenWithTimeStopped) {
    house.books->books = 8;
    t.world.time.timeScale = 0;
    house.ending->playerEscaped();
    // Half a second beyond the delay leaves room for the scene change itself.
    t.stepSeconds(house.ending->menuDelay + 0.5f);
    EXPECT_EQ(menuLoads, 1);
    EXPECT_FLOAT_EQ(t.world.time.timeScale, 1);
}

}  // namespace
}  // namespace game
