// The mother on patrol meets a room door that the player has just closed with a tap: she
// stands before it, throws it open with a blow that is heard, the door's script gives it its open tag back, and she walks on.

#include <memory>

#include <gtest/gtest.h>

#include "engine/animation/ClipPlayer.h"
#include "engine/audio/Audio.h"
#include "engine/host/HostLink.h"
#include "engine/host/RecordingHost.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/render/Camera.h"
#include "engine/testing/TestWorld.h"
#include "game/level/OpenCloseDoor.h"
#include "game/level/OpenDoor.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace game {
namespace {

using test::EnemyTestHouse;

TEST(EnemyAtDoorTest, TheMotherOpensADoorThePlayerClosed) {
    eb::TestWorld t;
    t.world.time.fixedDeltaTime = 1.0f / 60.0f;
    t.world.system<eb::HostLink>().install(std::make_unique<eb::RecordingHost>());
    EnemyTestHouse house;
    ASSERT_TRUE(test::loadEnemiesTest(t, house));
    // The door stands open, and the player taps from the view of his camera.
    eb::SceneObject& door = *house.door;
    auto& script = *door.get<OpenCloseDoor>();
    door.tag = "doorRopen";
    script.doorOpen = true;
    door.transform.setLocalEulerAngles({0, 90, 0});  // where its opening clip leaves it
    auto& tap = t.world.find("Main Camera")->add<OpenDoor>();
    auto& holder = t.world.create("Holders");
    tap.keyCounter = tap.bookCounter = tap.screenSoundHolder = tap.HuntingMusicHolder = &holder;
    house.baby.root->setActive(false);
    // The player stands a little before the door on the mother's side, looking at its leaf.
    house.player->transform.setPosition(EnemyTestHouse::kDoorway + glm::vec3(-2, 0.05f, -0.3f));
    t.step();
    eb::Camera& eye = *eb::Camera::main(t.world);
    const glm::vec3 leaf = door.transform.transformPoint({1.0f, 1.6f, 0});
    eye.transform().lookAt(leaf);

    // The player taps the open leaf: it closes and, at the end of its clip, reads closed.
    const glm::vec3 onScreen = eye.worldToScreenPoint(leaf);
    t.tap(0, {onScreen.x, onScreen.y});
    EXPECT_TRUE(door.get<eb::ClipPlayer>()->isPlaying("DoorCloseR"));
    t.stepSeconds(1.2f);
    ASSERT_EQ(door.tag, "doorRclosed");
    ASSERT_FALSE(script.doorOpen);
    house.player->transform.setPosition({25, 0.05f, 17});  // out of her sight

    // The mother walks from the west room to the east one, through the door.
    Chaser& mother = *house.mother.controller;
    house.mother.root->transform.setPosition({4, 0, 5});
    t.step();
    mother.number = 2;
    mother.newNav();
    bool opened = false;
    int blows = 0;  // her blow that throws it open, heard at the door
    for (int frame = 0; frame < 60 * 12 && !opened; ++frame) {
        t.step();
        opened = script.doorOpen;
        for (const auto& p : t.world.system<eb::Audio>().playing())
            blows += p.clip == "doorSmash" && p.position == door.transform.position() && p.time < 0.02;
    }
    ASSERT_TRUE(opened) << "she opened it";
    EXPECT_EQ(blows, 1);
    EXPECT_EQ(door.tag, "Untagged");
    t.stepSeconds(1.2f);
    EXPECT_EQ(door.tag, "doorRopen") << "open again for the next one who comes";
    EXPECT_TRUE(script.doorStop->get<eb::NavObstacle>()->isCarving());
    bool through = false;
    for (int frame = 0; frame < 60 * 10 && !through; ++frame) {
        t.step();
        through = house.mother.root->transform.position().x > 12;
    }
    EXPECT_TRUE(through) << "and walked on";
}

}  // namespace
}  // namespace game
