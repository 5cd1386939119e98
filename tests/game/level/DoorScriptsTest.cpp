/*
 * Tests the scripts that keep a door's state in step with the clips played on it. A tap, an enemy
 * or the test itself plays a clip; the door's script notices it in a step, sets its open flag and
 * takes the tag away, and most kinds get a state tag once the clip ends. That tag decides what a
 * tap, a walker or the smashing arm may do next, so the tests check it at each stage. Others cover
 * smashing, the carving door stop, and the player passing through a moved leaf. Most tests make
 * the door, add its script and then step, since scripts react only while the world runs.
 */
#include <functional>
#include <memory>

#include "engine/navigation/NavObstacle.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/testing/TestStaticBox.h"
#include "game/level/ManiacArmSmash.h"
#include "game/level/OpenCloseDoor.h"
#include "game/level/OpenCloseDoorV.h"
#include "game/level/enableDisableCarve.h"
#include "game/level/lockerdoorscript.h"
#include "game/level/openCloseCabinetH.h"
#include "game/level/openCloseCabinetV.h"
#include "game/level/openCloseGarderob.h"
#include "game/level/openCloseGarderobH.h"
#include "tests/game/level/DoorFixture.h"

namespace game {
namespace {

class DoorScriptsTest : public test::DoorFixture {
protected:
    // The door stops' obstacles need a floor to carve.
    DoorScriptsTest() {
        auto& floor = t.world.create("Floor").add<eb::TestStaticBox>();
        floor.size = {20, 0.2f, 20};
        // A slab 0.2 thick sunk by 0.1 has its top at y = 0.
        floor.transform().setPosition({0, -0.1f, 0});
    }

    // A room door with its door stop (obstacle and carve switch).
    OpenCloseDoor& roomDoor(eb::SceneObject& d) {
        auto& script = d.add<OpenCloseDoor>();
        auto& stop = t.world.create(d.name + " stop");
        stop.transform.setPosition(d.transform.position() + glm::vec3(1, -1.6f, 0.5f));
        stop.add<eb::NavObstacle>().size = {0.2f, 2, 1};
        // The switch sits beside the obstacle it drives; the door's script reaches both through
        // doorStop.
        stop.add<enableDisableCarve>();
        script.doorStop = &stop;
        script.doorDeadLjud = test::tone("doorDeadLjud");
        return script;
    }
    // Goes past OpenDoor, so there is no tap, no tag check and no door sound: only the script's
    // answer to the clip is tested.
    void playClip(eb::SceneObject& d, const char* clip) { d.get<eb::ClipPlayer>()->play(clip); }
};

TEST_F(DoorScriptsTest, EachKindFollowsItsClipsAndTakesItsStateTagAtTheEnd) {
    struct Kind {
        const char* script;
        // The pointer leads into the script component, so it is good only until the door is
        // destroyed at the end of its round.
        std::function<bool*(eb::SceneObject&)> add;  // adds the script, returns its open flag
        const char* openClip;
        const char* closeClip;
        const char* closedTag;
        const char* openTag;
        const char* tagWhileClosing;  // "" : the tag the door had
    };
    const Kind kinds[] = {
        {"OpenCloseDoor", [this](eb::SceneObject& d) { return &roomDoor(d).doorOpen; }, "DoorOpenR", "DoorCloseR",
         "doorRclosed", "doorRopen", "Untagged"},
        {"openCloseCabinetH", [](eb::SceneObject& d) { return &d.add<openCloseCabinetH>().cabinetDoorOpen; },
         "cabinetHdoorOpen", "cabinetHdoorClose", "cabinetHdoorClosed", "cabinetHdoorOpen", "Untagged"},
        {"openCloseCabinetV", [](eb::SceneObject& d) { return &d.add<openCloseCabinetV>().cabinetDoorOpen; },
         "cabinetVdoorOpen", "cabinetVdoorClose", "cabinetVdoorClosed", "cabinetVdoorOpen", "Untagged"},
        {"openCloseGarderob", [](eb::SceneObject& d) { return &d.add<openCloseGarderob>().garderobDoorOpen; },
         "garderobVopen", "garderobVclose", "gardeVdoorClosed", "gardeVdoorOpen", "Untagged"},
        {"openCloseGarderobH", [](eb::SceneObject& d) { return &d.add<openCloseGarderobH>().garderobDoorOpen; },
         "garderobHopen", "garderobHclose", "gardeHdoorClosed", "gardeHdoorOpen", "Untagged"},
        // A locker keeps its tag on closing and names no state tags of its own.
        {"lockerdoorscript", [](eb::SceneObject& d) { return &d.add<lockerdoorscript>().doorOpen; }, "LockerDoorOpen",
         "LockerDoorClose", "Locker", "Untagged", "Untagged"},
        {"OpenCloseDoorV, H leaf", [](eb::SceneObject& d) { return &d.add<OpenCloseDoorV>().doorOpen; },
         "InnerDoorHOpen", "InnerDoorHClose", "innerDoor", "Untagged", "Untagged"},
        {"OpenCloseDoorV, V leaf", [](eb::SceneObject& d) { return &d.add<OpenCloseDoorV>().doorOpen; },
         "InnerDoorVOpen", "InnerDoorVClose", "innerDoor", "Untagged", "Untagged"},
    };
    int n = 0;
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.script);
        auto& d = door("Door" + std::to_string(n++), k.closedTag);
        bool* open = k.add(d);
        // Lets the script start with the door at rest before any clip plays.
        t.step();
        EXPECT_FALSE(*open);

        playClip(d, k.openClip);
        t.step();
        EXPECT_TRUE(*open);
        EXPECT_EQ(d.tag, "Untagged") << "nobody uses a moving door";
        t.stepSeconds(test::kClipSeconds);
        // The step after the clip's full length is there because the script can see the end only
        // in a step where the clip is already over.
        t.step();
        EXPECT_EQ(d.tag, k.openTag) << "the state reached, once the clip has ended";

        playClip(d, k.closeClip);
        t.step();
        EXPECT_FALSE(*open);
        EXPECT_EQ(d.tag, k.tagWhileClosing);
        t.stepSeconds(test::kClipSeconds);
        t.step();
        const bool locker = std::string(k.script) == "lockerdoorscript";
        const bool inner = std::string(k.script).starts_with("OpenCloseDoorV");
        // Lockers and inner doors stay untagged after closing as well: their tag in the table is
        // only the one they start with.
        EXPECT_EQ(d.tag, locker || inner ? "Untagged" : k.closedTag);

        playClip(d, k.closeClip);  // closing a closed door changes nothing
        // A marker no script writes: if the script took the clip for a new motion, it would
        // replace it with "Untagged".
        d.tag = "kept";
        t.step(2);
        EXPECT_FALSE(*open);
        EXPECT_EQ(d.tag, "kept");
        // The doors all stand in the same place, so this one must go before the next is made. The
        // flag pointer is dead from here on.
        t.world.destroyNow(d);
    }
}

TEST_F(DoorScriptsTest, ADoorOpeningAtTheStartIsOpenInTheFirstFrame) {
    auto& d = door("Door", "doorRclosed");
    auto& script = roomDoor(d);
    // The clip is already playing when the script gets its first step, so starting up and
    // following the clip must both happen in that one step.
    playClip(d, "DoorOpenR");
    t.step();
    EXPECT_TRUE(script.doorOpen);
    EXPECT_TRUE(script.DoorMoving);
    EXPECT_EQ(d.tag, "Untagged");
    // In this very frame nothing that searches by tag can still take the door for a closed one.
    EXPECT_EQ(t.world.findWithTag("doorRclosed"), nullptr);
}

TEST_F(DoorScriptsTest, OpenAndCloseInOneStepEndClosed) {
    auto& d = door("Cabinet", "cabinetHdoorClosed");
    auto& script = d.add<openCloseCabinetH>();
    auto& clips = *d.get<eb::ClipPlayer>();
    clips.play("cabinetHdoorOpen");
    // With both clips playing, the order of the script's tests decides: open sets the flag and
    // close then clears it. The other way round the door would end up open.
    clips.crossFade("cabinetHdoorClose", 0.2f);  // both play for a moment
    t.step();
    EXPECT_FALSE(script.cabinetDoorOpen) << "the close clip is tested in the step that saw the open one";
    EXPECT_EQ(d.tag, "Untagged");
}

TEST_F(DoorScriptsTest, RoomDoorOpenedClosedAndOpenedAgainByTaps) {
    auto& d = door("RoomDoor", "doorRclosed");
    auto& script = roomDoor(d);
    const struct {
        const char* clip;
        bool open;
        const char* tag;
        const char* sound;
    } taps[] = {
        {"DoorOpenR", true, "doorRopen", "cellarDoorOpen"},
        {"DoorCloseR", false, "doorRclosed", "cellarDoorClose"},
        {"DoorOpenR", true, "doorRopen", "cellarDoorOpen"},
    };
    for (const auto& tap : taps) {
        SCOPED_TRACE(tap.clip);
        t.press(0, screenPoint(d));
        t.step();
        EXPECT_EQ(playing(d), tap.clip);
        // Exactly one name is expected: the last tap's 0.2 s tone has ended during the 0.5 s clip
        // that followed it.
        EXPECT_EQ(doorSounds(), tap.sound);
        t.release(0);
        t.step();
        EXPECT_EQ(d.tag, "Untagged");
        // The moving door is untagged, so OpenDoor finds no door tag to act on and the clip runs
        // on.
        tapOn(d);  // a tap while it moves does nothing
        EXPECT_EQ(playing(d), tap.clip);
        t.stepSeconds(test::kClipSeconds);
        EXPECT_EQ(script.doorOpen, tap.open);
        EXPECT_EQ(d.tag, tap.tag);
    }
}

TEST_F(DoorScriptsTest, TwoTapsInOneFrameBothActBeforeTheScriptSeesTheMotion) {
    auto& d = door("RoomDoor", "doorRclosed");
    roomDoor(d);
    t.press(0, screenPoint(d));
    // The second finger lands four pixels beside the first, still on the same door.
    t.press(1, screenPoint(d) + glm::vec2(4, 0));
    t.step();
    // Both taps find the tag "doorRclosed", because it changes only when the door's script runs.
    // Hence two sounds but a single clip playing.
    EXPECT_EQ(doorSounds(), "cellarDoorOpen cellarDoorOpen");
    EXPECT_EQ(playing(d), "DoorOpenR");
}

// Stands in for an enemy on patrol: a closed room door ahead for long enough is opened,
// an open one closed, by playing the clips on the door as the enemies do.
class DoorOpeningWalker : public eb::Behaviour {
public:
    eb::Handle<eb::SceneObject> ahead;
    float seeClosedDoorTimer = 3;
    void frame() override {
        // The handle turns false if the door is destroyed, and the walker then does nothing.
        if (!ahead) return;
        // Time is taken off first and the reset comes after, so the timer measures unbroken time
        // before a closed door. Any other tag, even the empty state during a motion, puts it back
        // to 3.
        seeClosedDoorTimer -= world().time.deltaTime;
        if (ahead->tag != "doorRclosed") seeClosedDoorTimer = 3;
        else if (seeClosedDoorTimer < 0) ahead->get<eb::ClipPlayer>()->play("DoorOpenR");
    }
};

TEST_F(DoorScriptsTest, AnEnemyOpensADoorThePlayerClosed) {
    auto& d = door("RoomDoor", "doorRopen");
    auto& script = roomDoor(d);
    // The door was given its open tag without a clip, so the flag is set by hand; a script that
    // believes its door closed ignores the close clip.
    script.doorOpen = true;
    tapOn(d);  // the player closes it
    t.stepSeconds(test::kClipSeconds);
    ASSERT_EQ(d.tag, "doorRclosed");

    auto& walker = t.world.create("Mother").add<DoorOpeningWalker>();
    walker.ahead = &d;
    // The timer falls below zero just after 3.0 s, so at 3.1 s the door is about 0.1 s into its
    // 0.5 s clip and still untagged.
    t.stepSeconds(3.1f);
    EXPECT_EQ(d.tag, "Untagged") << "opening";
    t.stepSeconds(test::kClipSeconds);
    EXPECT_TRUE(script.doorOpen);
    EXPECT_EQ(d.tag, "doorRopen");
    // The switch on the door stop has followed the door, although an enemy opened it and not a
    // tap.
    EXPECT_TRUE(script.doorStop->get<enableDisableCarve>()->doorOpenCarve);
}

TEST_F(DoorScriptsTest, FiveBlowsSmashOnceTheFourthLeavesTwenty) {
    t.world.time.fixedDeltaTime = 1.0f / 60;
    auto& d = door("RoomDoor", "doorRclosed", 2);
    d.get<eb::Collider>()->setMoves(true);
    auto& script = roomDoor(d);
    auto& arm = t.world.create("MomArm");
    arm.add<eb::Collider>().makeSphere(0.2f).makeTrigger().setMoves(true);
    auto& smash = arm.add<ManiacArmSmash>();
    smash.smashSound = test::tone("smashSound", 0.05f);
    // The arm jumps between the door's centre and a place 1.5 units off, clear of the leaf.
    const glm::vec3 away = d.transform.position() + glm::vec3(0, 0, -1.5f), in = d.transform.position();
    arm.transform.setPosition(away);
    t.step(3);

    int smashSounds = 0, deadSounds = 0;
    // One full blow is three steps inside and three outside. Damage comes on entering, so without
    // the way out the next blow would not count.
    auto blow = [&] {
        arm.transform.setPosition(in);
        t.step(3);
        arm.transform.setPosition(away);
        t.step(3);
    };
    for (int i = 1; i <= 4; ++i) blow();
    // Each blow takes 20: 100, 80, 60, 40, 20. The door must still stand here, and the fifth blow
    // brings it to 0.
    EXPECT_FLOAT_EQ(script.doorHealth, 20);
    EXPECT_FALSE(script.doorDead);
    EXPECT_TRUE(d.get<eb::Collider>()->enabled());

    // Not blow(): its six steps would outlast the 0.05 s smash sound, which is about three frames
    // at 60 a second. Two steps let the hit land and the script see the health while both sounds
    // play.
    arm.transform.setPosition(in);
    t.step();
    t.step();
    for (const auto& p : t.world.system<eb::Audio>().playing()) {
        smashSounds += p.clip == "smashSound";
        deadSounds += p.clip == "doorDeadLjud";
    }
    EXPECT_LE(script.doorHealth, 0);
    EXPECT_TRUE(script.doorDead);
    EXPECT_EQ(playing(d), "DoorDead");
    EXPECT_EQ(d.tag, "Untagged");
    EXPECT_FALSE(d.get<eb::Collider>()->enabled());
    // With the stop inactive, its obstacle no longer shapes the enemies' paths at a doorway that
    // is now free.
    EXPECT_FALSE(script.doorStop->activeSelf());
    EXPECT_EQ(deadSounds, 1);
    EXPECT_EQ(smashSounds, 1);

    // More blows on a smashed door: it is no longer "doorRclosed", and lower health never smashes twice.
    t.step(90);
    // The 90 steps before this outlast the 0.2 s sound of the first smash, so one heard below
    // could only come from a second.
    blow();
    script.doorHealth = -50;
    t.step(3);
    int laterDead = 0;
    for (const auto& p : t.world.system<eb::Audio>().playing()) laterDead += p.clip == "doorDeadLjud";
    EXPECT_EQ(laterDead, 0);
    // Exactly the value set by hand: the blow did not count, and the script left the health alone.
    EXPECT_FLOAT_EQ(script.doorHealth, -50);
    t.stepSeconds(1);
    EXPECT_EQ(d.tag, "Untagged") << "a smashed door takes no tag back";
}

TEST_F(DoorScriptsTest, TheArmIgnoresEverythingButClosedRoomDoors) {
    // The open door and the wall stand 1.5 to either side, so the arm touches one at a time.
    auto& open = door("OpenDoor", "doorRopen", 2, -1.5f);
    auto& openScript = roomDoor(open);
    auto& wall = thing("Wall", "Untagged", 2, 1.5f);
    auto& arm = t.world.create("MomArm");
    arm.add<eb::Collider>().makeSphere(0.2f).makeTrigger().setMoves(true);
    arm.add<ManiacArmSmash>().smashSound = test::tone("smashSound", 0.05f);
    arm.transform.setPosition(open.transform.position());
    t.step(3);
    arm.transform.setPosition(wall.transform.position());
    t.step(3);
    EXPECT_FLOAT_EQ(openScript.doorHealth, 100);
    EXPECT_EQ(doorSounds(), "");
}

TEST_F(DoorScriptsTest, CarvingFollowsTheDoorWithinOneFrame) {
    auto& d = door("RoomDoor", "doorRclosed");
    auto& script = roomDoor(d);
    auto& carve = *script.doorStop->get<enableDisableCarve>();
    auto& obstacle = *script.doorStop->get<eb::NavObstacle>();
    // Built before the first step, so the obstacle has a navigation mesh to cut into when the door
    // opens.
    t.world.system<eb::Navigation>().build();
    t.step();
    EXPECT_FALSE(obstacle.isCarving());

    for (const char* clip : {"DoorOpenR", "DoorCloseR", "DoorOpenR"}) {
        SCOPED_TRACE(clip);
        const bool wanted = std::string(clip) == "DoorOpenR";
        playClip(d, clip);
        int frames = 0;
        while (carve.doorOpenCarve != wanted && frames < 5) t.step(), ++frames;
        // The loop gives the script up to five frames to pass the door's state to the switch;
        // without that, the check on the obstacle would mean nothing.
        ASSERT_EQ(carve.doorOpenCarve, wanted);
        // The obstacle may follow in the same frame or in the next, depending on which is updated
        // first, so a step is added only if it is still behind.
        if (obstacle.isCarving() != wanted) t.step();
        EXPECT_EQ(obstacle.isCarving(), wanted) << "within one frame of the switch";
        t.stepSeconds(test::kClipSeconds);
    }

    carve.doorOpenCarve = false;  // by hand: the obstacle follows the switch alone
    t.step();
    t.step();
    EXPECT_FALSE(obstacle.isCarving());
}

TEST_F(DoorScriptsTest, OnceMovedThePlayerPassesThroughTheLeafOthersKeepTheirSetting) {
    auto& d = door("RoomDoor", "doorRclosed");
    // A trigger around the door, reaching 1.5 from its centre, notices who comes near. It is added
    // after the solid leaf, which get() below is taken to return.
    d.add<eb::Collider>().makeBox({3, 3, 3}).makeTrigger();
    auto& script = roomDoor(d);
    auto& physics = t.world.system<eb::PhysicsWorld>();
    auto body = [&](const char* name, const char* tag) -> eb::Collider& {
        auto& o = t.world.create(name);
        o.tag = tag;
        o.transform.setPosition(d.transform.position() + glm::vec3(0, 0, -5));
        auto& c = o.add<eb::Collider>().makeCapsule(0.4f, 1.8f);
        c.setMoves(true);
        return c;
    };
    eb::Collider& leaf = *d.get<eb::Collider>();
    eb::Collider& player = body("Player", "Player");
    eb::Collider& enemy = body("Enemy", "Untagged");
    // Goes out to 5 units first and only then to 1, inside the trigger, so each call makes a new
    // entry even for a body already there.
    auto enter = [&](eb::Collider& c) {
        c.transform().setPosition(d.transform.position() + glm::vec3(0, 0, -5));
        t.step(2);
        c.transform().setPosition(d.transform.position() + glm::vec3(0, 0, -1));
        t.step(2);
    };
    physics.ignore(leaf, enemy, true);  // a setting of its own, for the door to keep

    // Set the opposite way on purpose: the check passes only if the door itself clears it when the
    // player enters.
    physics.ignore(leaf, player, true);
    enter(player);
    EXPECT_FALSE(physics.isIgnored(leaf, player)) << "an unmoved door blocks";
    playClip(d, "DoorOpenR");
    t.step();
    ASSERT_TRUE(script.DoorMoving);
    enter(player);
    EXPECT_TRUE(physics.isIgnored(leaf, player));
    enter(enemy);
    EXPECT_TRUE(physics.isIgnored(leaf, enemy)) << "another tag keeps what it had";
    // Tried with the other value too: the door neither clears nor sets the pair for a body that is
    // not the player.
    physics.ignore(leaf, enemy, false);
    enter(enemy);
    EXPECT_FALSE(physics.isIgnored(leaf, enemy));
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(DoorScriptsTest, WideInnerDoorStartsAtFullHealthAndSmashesOnce) {
    auto& d = door("InnerDoor", "innerDoor");
    auto& script = d.add<OpenCloseDoorV>();
    auto& stop = t.world.create("InnerDoor stop");
    script.doorStop = &stop;
    script.doorDeadLjud = test::tone("innerDoorDead");
    script.doorHealth = 35;  // whatever the scene gave
    t.step();
    // The script writes 100 in its first step, so a test that wants a damaged door must set the
    // health after that step.
    EXPECT_FLOAT_EQ(script.doorHealth, 100);

    // No blow is needed: the script watches the health itself and smashes the door once it is used
    // up.
    script.doorHealth = 0;
    t.step();
    EXPECT_TRUE(script.doorDead);
    EXPECT_EQ(playing(d), "InnerDoorVSmash");
    EXPECT_EQ(d.tag, "Untagged");
    EXPECT_FALSE(d.get<eb::Collider>()->enabled());
    EXPECT_FALSE(stop.activeSelf());
    EXPECT_EQ(doorSounds(), "innerDoorDead");
    t.step(30);
    // The 30 steps let the 0.2 s tone run out, so the empty string below proves that the lower
    // health started nothing new.
    script.doorHealth = -20;
    t.step();
    EXPECT_EQ(doorSounds(), "") << "never smashed twice";
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(DoorScriptsTest, ClipsThatHoldTheirLastPoseStillEndTheMotion) {
    auto& d = door("RoomDoor", "doorRclosed");
    auto& script = roomDoor(d);
    auto& clips = *d.get<eb::ClipPlayer>();
    for (const char* name : {"DoorOpenR", "DoorCloseR"}) {
        // A held clip still counts as playing after its last key, so a script waiting for
        // isPlaying() to turn false would keep the door untagged for good. These take the place of
        // the fixture's clips of the same names.
        eb::KeyframeClip held(name, test::kClipSeconds, eb::WrapMode::Hold);
        held.rotationEuler("", 0, {0, 0, 0}).rotationEuler("", test::kClipSeconds, {0, 90, 0});
        clips.addClip(held);
    }
    clips.play("DoorOpenR");
    t.step(2);
    EXPECT_EQ(d.tag, "Untagged");
    // The pose stands still for 30 frames here, yet the clip has not reached its end, so an
    // unchanging pose must not be taken for one.
    t.world.time.timeScale = 0;  // stopped time is no end
    t.step(30);
    EXPECT_EQ(d.tag, "Untagged");
    t.world.time.timeScale = 1;
    t.stepSeconds(test::kClipSeconds + 0.1f);
    EXPECT_TRUE(clips.isPlaying("DoorOpenR")) << "held";
    EXPECT_EQ(d.tag, "doorRopen");
    // The open clip is still held at its last pose when this starts, and the script must follow
    // the close clip all the same.
    clips.play("DoorCloseR");
    t.stepSeconds(test::kClipSeconds + 0.1f);
    EXPECT_FALSE(script.doorOpen);
    EXPECT_EQ(d.tag, "doorRclosed");
}

}  // namespace
}  // namespace game
