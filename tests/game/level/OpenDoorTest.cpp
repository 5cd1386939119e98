/*
 * Puts tagged doors in front of the player, touches the screen where they appear and reads back
 * what OpenDoor did: the sound, the clip, the tag, the signs and the counters. The tag chooses the
 * response, and for locked doors and the exit the keys or books decide it further. The fixture
 * supplies the doors, the touches and the readings. Since sounds and signs belong to the world and
 * not to one door, they must run out before the next check.
 */
#include "game/level/OpenDoor.h"

#include "tests/game/level/DoorFixture.h"

namespace game {
namespace {

using OpenDoorTest = test::DoorFixture;

TEST_F(OpenDoorTest, EveryRowOfTheTagTable) {
    struct Row {
        const char* tag;
        int keys, books;
        const char* sound;
        const char* clip;
        const char* tagAfter;
        const char* signs;
        int keysAfter;
    };
    // In most rows the tag stays as it was, since the tap only starts the clip; the entrance and
    // an accepted exit turn "Untagged". A locked door takes one key, 2 to 1, and refuses at 0 or
    // -1 without changing the count. The exit wants exactly 8 books, so both 7 and 9 are refused.
    // Tags are case-sensitive: "doorrclosed" gets no response.
    const Row rows[] = {
        {"doorRclosed", 0, 0, "cellarDoorOpen", "DoorOpenR", "doorRclosed", "", 0},
        {"doorRopen", 0, 0, "cellarDoorClose", "DoorCloseR", "doorRopen", "", 0},
        {"doorLocked", 2, 0, "cellarDoorUnlock", "DoorOpenR", "doorLocked", "oneKeyUsedSkylt", 1},
        {"doorLocked", 1, 0, "cellarDoorUnlock", "DoorOpenR", "doorLocked", "oneKeyUsedSkylt", 0},
        {"doorLocked", 0, 0, "doorLockedLjud", "", "doorLocked", "DoorIsLockedSkylt", 0},
        {"doorLocked", -1, 0, "doorLockedLjud", "", "doorLocked", "DoorIsLockedSkylt", -1},
        {"gardeVdoorClosed", 0, 0, "garderobDoorOpen", "garderobVopen", "gardeVdoorClosed", "", 0},
        {"gardeVdoorOpen", 0, 0, "garderobDoorClose", "garderobVclose", "gardeVdoorOpen", "", 0},
        {"gardeHdoorClosed", 0, 0, "garderobDoorOpen", "garderobHopen", "gardeHdoorClosed", "", 0},
        {"gardeHdoorOpen", 0, 0, "garderobDoorClose", "garderobHclose", "gardeHdoorOpen", "", 0},
        {"cabinetVdoorClosed", 0, 0, "garderobDoorOpen", "cabinetVdoorOpen", "cabinetVdoorClosed", "", 0},
        {"cabinetVdoorOpen", 0, 0, "garderobDoorClose", "cabinetVdoorClose", "cabinetVdoorOpen", "", 0},
        {"cabinetHdoorClosed", 0, 0, "garderobDoorOpen", "cabinetHdoorOpen", "cabinetHdoorClosed", "", 0},
        {"cabinetHdoorOpen", 0, 0, "garderobDoorClose", "cabinetHdoorClose", "cabinetHdoorOpen", "", 0},
        {"lockerClosed", 0, 0, "lockerDoorOpen", "LockerDoorOpen", "lockerClosed", "", 0},
        {"lockerOpen", 0, 0, "lockerDoorClose", "LockerDoorClose", "lockerOpen", "", 0},
        {"enterDoor", 0, 0, "openEnterDoor", "OpenEnterDoor", "Untagged", "", 0},
        {"ExitDoor", 3, 8, "", "", "Untagged", "", 3},
        {"ExitDoor", 0, 7, "touchExitDoor", "", "ExitDoor", "touchExitDoorSkylt", 0},
        {"ExitDoor", 0, 9, "touchExitDoor", "", "ExitDoor", "touchExitDoorSkylt", 0},
        {"ExitDoor", 0, 0, "touchExitDoor", "", "ExitDoor", "touchExitDoorSkylt", 0},
        {"Untagged", 0, 0, "", "", "Untagged", "", 0},
        {"doorrclosed", 0, 0, "", "", "doorrclosed", "", 0},
        {"book", 0, 0, "", "", "book", "", 0},
    };
    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.tag) + " keys " + std::to_string(r.keys) + " books " + std::to_string(r.books));
        keys->keys = r.keys;
        books->books = r.books;
        auto& d = door("Door" + std::to_string(n++), r.tag);
        t.press(0, screenPoint(d));
        // One frame with the finger still down: the response has to come on the press, not on the
        // release.
        t.step();
        EXPECT_EQ(doorSounds(), r.sound);
        EXPECT_EQ(playing(d), r.clip);
        EXPECT_EQ(d.tag, r.tagAfter);
        EXPECT_EQ(signsShown(), r.signs);
        EXPECT_EQ(keys->keys, r.keysAfter);
        EXPECT_EQ(books->books, r.books) << "the exit never takes books";
        t.release(0);
        // The next row reads every door sound and sign in the world, so anything still playing or
        // showing would be counted as its own.
        t.step(60);  // sounds, clips and signs run out
        t.stepSeconds(3);
        // The next row's door goes up in the same place, so this one has to be gone at once.
        t.world.destroyNow(d);
    }
}

TEST_F(OpenDoorTest, ReachAndTheNearestHitDecide) {
    auto& far = door("FarDoor", "doorRclosed", 4.5f);
    tapOn(far);
    EXPECT_EQ(playing(far), "") << "4.5 units is out of reach";
    EXPECT_EQ(doorSounds(), "");

    t.world.destroyNow(far);
    // The wall at 1 stands in front of the door at 2.5. The nearest hit is untagged, so the tap
    // ends there and does not go through to the door.
    thing("Wall", "Untagged", 1, 0, {4, 3, 0.2f});
    auto& behind = door("DoorBehindWall", "doorRclosed", 2.5f);
    tapOn(behind);
    EXPECT_EQ(playing(behind), "");
    EXPECT_EQ(doorSounds(), "");
}

TEST_F(OpenDoorTest, OnlyTheFirstFrameOfATouchCounts) {
    auto& d = door("Door", "doorRclosed");
    // Shifted 900 pixels sideways, so the touch's first frame misses the door. The later frames on
    // the door must not count as a new tap.
    t.press(0, screenPoint(d) + glm::vec2(900, 0));  // begins off the door
    t.step();
    t.moveTo(0, screenPoint(d));                     // slides onto it
    t.step(5);
    t.release(0);
    t.step();
    EXPECT_EQ(playing(d), "");
    EXPECT_EQ(doorSounds(), "");
}

TEST_F(OpenDoorTest, TheEntranceOpensOnceAndTheExitAcceptsOnce) {
    // The entrance and the exit stand to either side, at -0.8 and 0.8, so neither covers the
    // other.
    auto& entrance = door("EnterDoor", "enterDoor", 2, -0.8f);
    tapOn(entrance);
    EXPECT_EQ(playing(entrance), "OpenEnterDoor");
    // Lets the first clip and sound finish; otherwise the check after the second tap would still
    // see them.
    t.step(60);
    tapOn(entrance);
    EXPECT_EQ(playing(entrance), "") << "later taps do nothing";
    EXPECT_EQ(doorSounds(), "");

    books->books = 8;
    auto& exit = door("ExitDoor", "ExitDoor", 2, 0.8f);
    t.press(0, screenPoint(exit));
    // Both touches are handled in a single step. The first clears the tag, so the second must
    // already see the change.
    t.press(1, screenPoint(exit) + glm::vec2(5, 0));  // two fingers in the same frame
    t.step();
    EXPECT_EQ(exit.tag, "Untagged");
    EXPECT_EQ(doorSounds(), "") << "the second finger finds an untagged door";
    EXPECT_EQ(signsShown(), "");
    t.release(0);
    t.release(1);
    t.step();
    // With 7 books a door still tagged as the exit would sound and show its sign, so silence here
    // proves that the tag is what stops it.
    books->books = 7;
    tapOn(exit);
    EXPECT_EQ(doorSounds(), "") << "a tap after the acceptance does nothing";
    EXPECT_EQ(signsShown(), "");
}

TEST_F(OpenDoorTest, FadeMusicFadesBothMusicsDownEveryFrame) {
    // The volumes are set only after this step, so nothing done as the musics start can overwrite
    // them.
    t.step();  // the musics start
    auto& scream = *screenSound.get<eb::SoundSource>();
    auto& hunt = *huntingMusic.get<eb::SoundSource>();
    scream.setVolume(1);
    hunt.setVolume(1);
    t.step(30);
    EXPECT_FLOAT_EQ(scream.volume(), 1) << "left alone while fadeMusic is clear";
    opener.fadeMusic = true;
    t.step(30);
    // 30 frames take 0.1 off the volume, about 0.0033 a frame.
    EXPECT_NEAR(scream.volume(), 0.9f, 0.001f);
    EXPECT_NEAR(hunt.volume(), 0.9f, 0.001f);
}

}  // namespace
}  // namespace game
