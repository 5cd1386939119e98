// The door test scene played: the doors swing and block, and a walk through its four rooms
// takes every book and the key and leaves by the exit.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include <gtest/gtest.h>

#include "engine/animation/ClipPlayer.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/gui/GuiText.h"
#include "engine/gui/GuiTexture.h"
#include "engine/host/HostLink.h"
#include "engine/host/RecordingHost.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/testing/TestScenes.h"
#include "engine/testing/TestWorld.h"
#include "game/GameComponents.h"
#include "game/level/EscapeEnding.h"
#include "game/level/OpenCloseDoor.h"
#include "game/level/PlayerHealth.h"
#include "game/player/CountBooks.h"
#include "game/player/CountKeys.h"
#include "game/player/FPSControllerNEW.h"
#include "game/player/Joystick.h"

namespace game {
namespace {

// The scene's layout: the player walks down the aisle at x 0 along -z; each wall across the
// house has its door hinged at x -0.6, the leaf 1.2 wide along +x.
constexpr float kDoorWidth = 1.2f;
// Used as a wait, with 0.1 s added so that the clip has run out before the pose and the tag are
// read.
constexpr float kDoorSeconds = 1.0f;  // a room door's open or close clip
// The room door's wall plane. Opened at a right angle, the 1.2 leaf points along -z from here, so
// its far edge stands at -15.2.
constexpr float kRoomDoorZ = -14;

// gtest builds a new fixture for each test, so a door opened or a book taken in one test leaves no
// trace in the next.
class DoorTestSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerGameComponents();
        // Stands in for the real menu with a scene of one object that counts its loads, which lets
        // the ending run to its last step. The lambda keeps `this`, which is sound because the
        // world is a member of the fixture.
        t.world.scenes.add("Menu", [this](eb::World& w) {
            ++menuLoads;
            w.create("Menu");
        });
        const eb::SceneBuild built = eb::loadScene(t.world, "test/DoorTest");
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a half-built
        // scene.
        ASSERT_TRUE(built.ok()) << eb::faultsText(built);
        player = t.world.find("Player");
        t.step();
    }

    // "Top/child/...": the top object by name, then down its children, hidden ones too.
    eb::SceneObject& object(std::string_view path) {
        // The path needs a slash: "EnterDoor/Leaf" gives "EnterDoor" and "Leaf". Without one, npos
        // + 1 wraps to 0 and the whole path would be looked up again as a child of itself.
        const auto slash = path.find('/');
        eb::SceneObject* top = t.world.find(path.substr(0, slash));
        eb::Transform* found = top ? top->transform.find(path.substr(slash + 1)) : nullptr;
        // Marks the test failed but lets it go on. The player is handed back below only because a
        // reference must name some object.
        if (!found) ADD_FAILURE() << "no " << path;
        return found ? found->object() : *player;
    }
    glm::vec3 position() const { return player->transform.position(); }
    eb::Camera& camera() { return *eb::Camera::main(t.world); }
    bool playing(const char* clip) {
        int n = 0;
        for (const auto& p : t.world.system<eb::Audio>().playing()) n += p.clip == clip;
        return n > 0;
    }

    // Walks straight ahead (along -z) until the player is at z or beyond.
    void walkTo(float z) {
        // Finger 1 holds the stick while taps use finger 0, so the two don't mix. The step between
        // press and drag lets the press land on the knob before the finger moves.
        t.press(1, kKnob, 1);
        t.step();
        t.moveTo(1, kKnob + glm::vec2(0, 200));
        // The cap of 1200 frames turns a blocked walk into a failure instead of an endless loop.
        // Walking ahead lowers z, so the loop goes on while z is still greater than the goal.
        for (int frame = 0; frame < 60 * 20 && position().z > z; ++frame) t.step();
        t.release(1);
        t.step(2);
        // In a helper this ASSERT returns from the helper only: the test is marked failed, yet the
        // caller carries on with its next line.
        ASSERT_LE(position().z, z) << "blocked at " << position().z;
    }
    // The same drag turned downwards, so z rises. Nothing here turns the view, and a tapAhead
    // afterwards still aims down the aisle.
    void walkBackTo(float z) {
        t.press(1, kKnob, 1);
        t.step();
        t.moveTo(1, kKnob - glm::vec2(0, 200));
        for (int frame = 0; frame < 60 * 20 && position().z < z; ++frame) t.step();
        t.release(1);
        t.step(2);
        ASSERT_GE(position().z, z);
    }
    void tapAt(glm::vec3 world) {
        // Projected with the camera as it stands now, so call this after the walk and not before.
        // The point must be in view: the depth in p.z is dropped unchecked.
        const glm::vec3 p = camera().worldToScreenPoint(world);
        t.tap(0, {p.x, p.y});
    }
    // The middle of the 1920 by 1080 screen that tapEverythingInReach also takes as its bounds.
    void tapAhead() { t.tap(0, {960, 540}); }
    // Taps every book and key in sight and within reach; returns how many were there.
    int tapEverythingInReach() {
        int tapped = 0;
        for (const char* tag : {"book", "doorKey"})
            for (eb::SceneObject* o : t.world.findAllWithTag(tag)) {
                const glm::vec3 p = camera().worldToScreenPoint(o->transform.position());
                // p.z is the depth before the camera: zero or less lies behind it, and more than
                // 3.8 counts as out of reach. Something passed by is therefore not picked up from
                // a later stop.
                if (p.z <= 0 || p.z > 3.8f || p.x < 0 || p.x > 1920 || p.y < 0 || p.y > 1080) continue;
                t.tap(0, {p.x, p.y});
                // Counts taps, not things gained. An item that stayed after its tap could be
                // counted again at the next stop, which would show in the caller's total.
                ++tapped;
            }
        return tapped;
    }
    // A door leaf's far edge, where its swing shows.
    static glm::vec3 leafEdge(const eb::SceneObject& door) { return door.transform.transformPoint({kDoorWidth, 1, 0}); }

    // Plays on until the leaf rests shut again (its turn within 1 degree of its rest pose) and
    // gives how far into `sound` the player is then, and where the sound is loudest: its shut.
    struct Shut {
        // Both are in seconds. A negative heardAt means the shut has not been heard, and the
        // listening loop runs on that.
        float heardAt = -1, loudestAt = 0;
    };
    Shut listenToTheShut(const eb::SceneObject& leaf, const char* sound) {
        Shut shut;
        for (int frame = 0; frame < 120 && shut.heardAt < 0; ++frame) {
            t.step();
            // The angle runs from 0 to 360 degrees and a rotation near rest may read at either
            // end: 359.5 gives min(359.5, 0.5) = 0.5 and counts as shut. Rest is taken to be the
            // leaf's unturned local rotation.
            const float turned = glm::degrees(glm::angle(leaf.transform.localRotation()));
            if (frame == 0 || std::min(turned, 360 - turned) > 1) continue;
            // If the sound is no longer playing when the leaf rests, heardAt stays at -1 and the
            // loop runs out its 120 frames.
            for (const auto& p : t.world.system<eb::Audio>().playing())
                if (p.clip == sound) shut.heardAt = static_cast<float>(p.time);
        }
        const eb::SoundClipRef clip = t.world.system<eb::SoundLibrary>().find(sound);
        if (!clip) return shut;
        const std::vector<std::int16_t>& samples = clip->samples();
        std::size_t loudest = 0;
        // Samples widen to int before abs, so -32768 doesn't overflow. Of equal peaks the first
        // wins, and an empty clip leaves index 0.
        for (std::size_t i = 0; i < samples.size(); ++i)
            if (std::abs(samples[i]) > std::abs(samples[loudest])) loudest = i;
        // Samples of the channels are interleaved, so the index is divided by the channel count
        // first, in whole numbers. With 2 channels at 44100 Hz, index 88201 becomes frame 44100,
        // which is 1 s.
        shut.loudestAt = static_cast<float>(loudest / static_cast<std::size_t>(clip->channels())) / static_cast<float>(clip->sampleRate());
        return shut;
    }

    // Works out to (278.4, 246). Both walking helpers press here and drag 200 up or down from it.
    static constexpr glm::vec2 kKnob{172.8f + 105.6f, 140.4f + 105.6f};

    eb::TestWorld t;
    // Must stay below `t`, since members are built in the order they are declared and this one
    // uses the world. It also puts the host in place before SetUp loads the scene.
    eb::RecordingHost& host = t.world.system<eb::HostLink>().install(std::make_unique<eb::RecordingHost>());
    // Points into the world, which owns the object; set by SetUp.
    eb::SceneObject* player = nullptr;
    int menuLoads = 0;
};

TEST_F(DoorTestSceneTest, DoorsSwingOnTheirHingesWithTheirSounds) {
    eb::SceneObject& entrance = object("EnterDoor/Leaf");
    const glm::vec3 hinge = entrance.transform.position();
    const glm::vec3 closedEdge = leafEdge(entrance);
    tapAhead();
    EXPECT_TRUE(playing("enterDoorOpen"));
    t.stepSeconds(1.7f);
    const glm::vec3 openEdge = leafEdge(entrance);
    // A pure turn keeps the distance from edge to hinge. The next check asks for more than 1 of
    // the 1.2 width along -z, which means a swing of at least about 56 degrees.
    EXPECT_NEAR(glm::distance(openEdge, hinge), glm::distance(closedEdge, hinge), 0.01f) << "turns about its hinge";
    EXPECT_LT(openEdge.z, closedEdge.z - 1) << "swung into the house";
    EXPECT_EQ(entrance.tag, "Untagged");

    walkTo(-12);
    eb::SceneObject& door = object("RoomDoor/Leaf");
    const glm::vec3 shut = leafEdge(door);
    tapAhead();
    EXPECT_TRUE(playing("doorOpen"));
    t.stepSeconds(kDoorSeconds + 0.1f);
    EXPECT_EQ(door.tag, "doorRopen");
    // At a right angle the edge comes to lie straight behind the hinge: x goes from 0.6 to -0.6
    // and z from -14 to -15.2.
    EXPECT_NEAR(leafEdge(door).x, -kDoorWidth / 2, 0.05f);
    EXPECT_NEAR(leafEdge(door).z, kRoomDoorZ - kDoorWidth, 0.05f);
    EXPECT_TRUE(door.get<OpenCloseDoor>()->doorStop->get<eb::NavObstacle>()->isCarving());

    // Started on the clip player without a tap, so the tag and the obstacle checked below have to
    // follow the door's motion whoever moves it.
    door.get<eb::ClipPlayer>()->play("DoorCloseR");  // as an enemy closes it
    t.stepSeconds(kDoorSeconds + 0.1f);
    EXPECT_NEAR(glm::distance(leafEdge(door), shut), 0, 0.05f);
    EXPECT_EQ(door.tag, "doorRclosed");
    EXPECT_FALSE(door.get<OpenCloseDoor>()->doorStop->get<eb::NavObstacle>()->isCarving());
}

TEST_F(DoorTestSceneTest, AClosedDoorBlocksAndAMovedDoorSwingsThroughThePlayer) {
    eb::SceneObject& door = object("RoomDoor/Leaf");
    tapAhead();
    t.stepSeconds(1.7f);
    walkTo(-12);
    // The drag is done by hand because walkTo would fail the test when the door stops him, and
    // being stopped is what is wanted here.
    t.press(1, kKnob, 1);
    t.step();
    t.moveTo(1, kKnob + glm::vec2(0, 200));
    t.stepSeconds(2);
    t.release(1);
    t.step();
    EXPECT_GT(position().z, kRoomDoorZ) << "the closed door stops him";

    walkBackTo(-11.5f);  // out of the door's trigger volume
    tapAhead();
    t.stepSeconds(kDoorSeconds + 0.1f);
    walkTo(-14.3f);  // in the doorway
    auto& physics = t.world.system<eb::PhysicsWorld>();
    EXPECT_TRUE(physics.isIgnored(*door.get<eb::Collider>(), *player->get<eb::CharacterMover>()))
        << "walking into the moved door's trigger let him through its leaf";
    door.get<eb::ClipPlayer>()->play("DoorCloseR");
    t.stepSeconds(kDoorSeconds + 0.1f);
    EXPECT_EQ(door.tag, "doorRclosed") << "it shut with him in its way";
    // The check is the ASSERT inside walkTo.
    walkTo(-16);  // and he walks on through the leaf
}

TEST_F(DoorTestSceneTest, TheShutIsHeardWhereTheSwingEnds) {
    tapAhead();  // the entrance
    t.stepSeconds(1.7f);
    walkTo(-9.5f);
    eb::SceneObject& wardrobe = object("Furniture/Wardrobe/DoorV");
    // Given in the leaf's own space, so the same point finds the handle both on the shut leaf and
    // on the open one.
    const glm::vec3 handle{0.3f, 1.05f, 0};
    tapAt(wardrobe.transform.transformPoint(handle));
    t.stepSeconds(kDoorSeconds + 0.1f);
    ASSERT_EQ(wardrobe.tag, "gardeVdoorOpen");
    tapAt(wardrobe.transform.transformPoint(handle));
    ASSERT_TRUE(playing("garderobClose"));
    const Shut wardrobeShut = listenToTheShut(wardrobe, "garderobClose");
    // If the shut was never heard, heardAt is -1 and loudestAt at least 0, so this fails as well.
    EXPECT_NEAR(wardrobeShut.heardAt, wardrobeShut.loudestAt, 0.05f) << "the wardrobe's shut";

    walkTo(-12);
    eb::SceneObject& door = object("RoomDoor/Leaf");
    tapAhead();
    t.stepSeconds(kDoorSeconds + 0.1f);
    ASSERT_EQ(door.tag, "doorRopen");
    // The open leaf stands off to the side at x -0.6, where a tap straight ahead would pass it, so
    // its middle is aimed at instead.
    tapAt(door.transform.transformPoint({kDoorWidth / 2, 1.05f, 0}));
    ASSERT_TRUE(playing("doorClose"));
    const Shut doorShut = listenToTheShut(door, "doorClose");
    EXPECT_NEAR(doorShut.heardAt, doorShut.loudestAt, 0.05f) << "the room door's thud";
    // The sound starts with the tap and the clip lasts a second, so the thud belongs about 1 s
    // into the sound.
    EXPECT_NEAR(doorShut.heardAt, kDoorSeconds, 0.05f);
}

TEST_F(DoorTestSceneTest, PlayedToTheExitWithEightBooksReturnsToTheMenuOnce) {
    auto& books = *t.world.findFirst<CountBooks>();
    auto& keys = *t.world.findFirst<CountKeys>();
    auto& ending = *t.world.findFirst<EscapeEnding>();
    tapAhead();  // the entrance
    t.stepSeconds(1.7f);
    // Summed over the stops and compared with 9 at the end. The stops and the 3.8 reach belong
    // together: moving one may leave a book out of range.
    int taken = 0;
    walkTo(-5);
    taken += tapEverythingInReach();
    walkTo(-8);
    taken += tapEverythingInReach();
    EXPECT_EQ(keys.keys, 1) << "the key, wherever it lay";
    walkTo(-9.5f);
    eb::SceneObject& wardrobe = object("Furniture/Wardrobe/DoorV");
    tapAt(wardrobe.transform.transformPoint({0.3f, 1.05f, 0}));
    EXPECT_TRUE(playing("garderobOpen"));
    t.stepSeconds(kDoorSeconds + 0.1f);
    EXPECT_EQ(wardrobe.tag, "gardeVdoorOpen");
    taken += tapEverythingInReach();
    walkTo(-12);
    tapAhead();  // the room door
    t.stepSeconds(kDoorSeconds + 0.1f);
    walkTo(-15);
    eb::SceneObject& cabinet = object("Furniture/Cabinet/DoorH");
    tapAt(cabinet.transform.transformPoint({-0.2f, 0.4f, 0}));
    t.stepSeconds(kDoorSeconds + 0.1f);
    EXPECT_EQ(cabinet.tag, "cabinetHdoorOpen");
    taken += tapEverythingInReach();
    walkTo(-19);
    tapAhead();  // the locked door takes the key
    EXPECT_EQ(keys.keys, 0);
    EXPECT_TRUE(playing("doorUnlock"));
    EXPECT_EQ(t.world.find("KeyCounter")->get<eb::GuiText>()->text, "0") << "the lower count from the next frame";
    EXPECT_NE(t.world.find("OneKeyUsedSign"), nullptr) << "the key sign is shown";
    t.stepSeconds(kDoorSeconds + 0.1f);
    EXPECT_EQ(object("LockedDoor/Leaf").tag, "doorRopen");
    walkTo(-22);
    taken += tapEverythingInReach();
    EXPECT_EQ(taken, 9) << "eight books and a key";
    EXPECT_EQ(books.books, 8);
    EXPECT_EQ(t.world.find("BooksCounter")->get<eb::GuiText>()->text, "8 / 8");
    EXPECT_TRUE(books.findAllBooks);

    walkTo(-26);
    // The sign must be up before the exit is tapped, or finding it gone afterwards would prove
    // nothing.
    ASSERT_TRUE(t.world.find("SignCanvas"));
    eb::SceneObject& exit = object("ExitDoor/Leaf");
    tapAhead();  // the exit lets him out
    EXPECT_EQ(exit.tag, "Untagged");
    EXPECT_TRUE(ending.escaped);
    EXPECT_TRUE(player->get<PlayerHealth>()->playerWon);
    EXPECT_FALSE(player->get<FPSControllerNEW>()->enabled()) << "the controls go";
    EXPECT_FALSE(t.world.find("MovePad")) << "the pad is hidden";
    EXPECT_TRUE(t.world.find("EscapedText")) << "the line is shown";
    EXPECT_FALSE(t.world.find("SignCanvas")) << "no sliding sign over the line";

    tapAhead();  // a second tap does nothing more
    t.stepSeconds(2);
    EXPECT_GT(ending.blackScreen->color.w, 0.99f);
    EXPECT_EQ(menuLoads, 0) << "a few seconds of the ending first";
    // With the 2 s before, the load has to fall between about 2 and 6 s after the exit tap. From
    // here on the test reads nothing that belongs to the door scene.
    t.stepSeconds(4);
    EXPECT_EQ(menuLoads, 1);
    EXPECT_EQ(t.world.scenes.activeName(), "Menu");
    t.stepSeconds(5);
    EXPECT_EQ(menuLoads, 1) << "once";
    EXPECT_FLOAT_EQ(t.world.time.timeScale, 1);
}

TEST_F(DoorTestSceneTest, TheEndingRunsEvenWithTimeStopped) {
    auto& ending = *t.world.findFirst<EscapeEnding>();
    t.world.findFirst<CountBooks>()->books = 8;
    // Stops scaled time, so the ending can reach the menu only by counting its delay on time that
    // the scale doesn't touch.
    t.world.time.timeScale = 0;
    ending.playerEscaped();
    // Half a second of margin past the ending's own delay, so the test follows when menuDelay
    // changes.
    t.stepSeconds(ending.menuDelay + 0.5f);
    EXPECT_EQ(menuLoads, 1);
    EXPECT_FLOAT_EQ(t.world.time.timeScale, 1);
}

}  // namespace
}  // namespace game
