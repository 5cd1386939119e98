/*
 * Handles taps on doors by reading the tag of the object each tap ray hits. Every frame the
 * touches go one by one through the ray to a dispatcher, which first looks in a table of plain
 * open and close motions and then tries the locked, entrance and exit doors, whose outcome depends
 * on keys, on books or on an earlier tap. Sounds and clips start through two small helpers. The
 * tag is what selects the action, so a tag outside the table and those three cases does nothing.
 */
#include "game/level/OpenDoor.h"

#include <string_view>

#include "engine/animation/ClipPlayer.h"
#include "engine/audio/Audio.h"
#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/SoundField.h"
#include "game/enemies/FadeHuntMusic.h"
#include "game/enemies/PlayMusic.h"
#include "game/level/EscapeEnding.h"
#include "game/level/PlayerHealth.h"
#include "game/menus/TextInactivate.h"
#include "game/player/CountBooks.h"
#include "game/player/CountKeys.h"
#include "game/player/TapRay.h"

namespace game {
namespace {

// The plain motions: tag, clip, whether it is an opening, and whose sounds it makes.
enum class Sounds { RoomDoor, Wardrobe, Locker };
struct Motion {
    std::string_view tag;
    const char* clip;
    bool opens;
    Sounds sounds;
};

// Each tag stands once, so the order of rows doesn't matter. A row pairs the tag a door has before
// the tap with the clip that leaves that state: doorRclosed plays DoorOpenR, doorRopen plays
// DoorCloseR.
constexpr Motion kMotions[] = {
    {"doorRclosed", "DoorOpenR", true, Sounds::RoomDoor},
    {"doorRopen", "DoorCloseR", false, Sounds::RoomDoor},
    {"gardeVdoorClosed", "garderobVopen", true, Sounds::Wardrobe},
    {"gardeVdoorOpen", "garderobVclose", false, Sounds::Wardrobe},
    {"gardeHdoorClosed", "garderobHopen", true, Sounds::Wardrobe},
    {"gardeHdoorOpen", "garderobHclose", false, Sounds::Wardrobe},
    {"cabinetVdoorClosed", "cabinetVdoorOpen", true, Sounds::Wardrobe},
    {"cabinetVdoorOpen", "cabinetVdoorClose", false, Sounds::Wardrobe},
    {"cabinetHdoorClosed", "cabinetHdoorOpen", true, Sounds::Wardrobe},
    {"cabinetHdoorOpen", "cabinetHdoorClose", false, Sounds::Wardrobe},
    {"lockerClosed", "LockerDoorOpen", true, Sounds::Locker},
    {"lockerOpen", "LockerDoorClose", false, Sounds::Locker},
};

}  // namespace

void OpenDoor::fields(eb::FieldVisitor& f) {
    soundField(f, "cellarDoorOpen", cellarDoorOpen, *this);
    soundField(f, "cellarDoorClose", cellarDoorClose, *this);
    soundField(f, "cellarDoorUnlock", cellarDoorUnlock, *this);
    soundField(f, "doorLockedLjud", doorLockedLjud, *this);
    soundField(f, "garderobDoorOpen", garderobDoorOpen, *this);
    soundField(f, "garderobDoorClose", garderobDoorClose, *this);
    soundField(f, "openEnterDoor", openEnterDoor, *this);
    soundField(f, "touchExitDoor", touchExitDoor, *this);
    soundField(f, "lockerDoorOpen", lockerDoorOpen, *this);
    soundField(f, "lockerDoorClose", lockerDoorClose, *this);
    f.ref("touchExitDoorSkylt", touchExitDoorSkylt, eb::Need::Required);
    f.ref("DoorIsLockedSkylt", DoorIsLockedSkylt, eb::Need::Required);
    f.ref("oneKeyUsedSkylt", oneKeyUsedSkylt, eb::Need::Required);
    f.ref("keyCounter", keyCounter, eb::Need::Required);
    f.ref("bookCounter", bookCounter, eb::Need::Required);
    f.ref("screenSoundHolder", screenSoundHolder, eb::Need::Required);
    f.ref("HuntingMusicHolder", HuntingMusicHolder, eb::Need::Required);
    f.ref("escapeEnding", escapeEnding);
    f.field("fadeMusic", fadeMusic);
}

void OpenDoor::frame() {
    for (const eb::Touch& touch : world().input.touches())
        if (const auto hit = tapRay(world(), touch); hit && hit->object) touched(*hit->object);
    if (fadeMusic) {
        if (auto* music = eb::componentOn<PlayMusic>(screenSoundHolder)) music->fadeDown();
        if (auto* hunt = eb::componentOn<FadeHuntMusic>(HuntingMusicHolder)) hunt->fadeDown();
    }
}

void OpenDoor::touched(eb::SceneObject& door) {
    for (const Motion& m : kMotions)
        if (door.tag == m.tag) {
            // A tap on cabinetHdoorOpen finds Wardrobe with opens false, so it sounds
            // garderobDoorClose and plays cabinetHdoorClose.
            const eb::SoundClipRef& s = m.sounds == Sounds::Wardrobe ? (m.opens ? garderobDoorOpen : garderobDoorClose)
                                        : m.sounds == Sounds::Locker ? (m.opens ? lockerDoorOpen : lockerDoorClose)
                                                                     : (m.opens ? cellarDoorOpen : cellarDoorClose);
            motion(door, s, m.clip);
            return;
        }

    if (door.tag == "doorLocked") {
        CountKeys* keys = eb::componentOn<CountKeys>(keyCounter);
        // A missing counter counts as no key, so the door stays locked and says so.
        if (keys && keys->keys >= 1) {
            keys->keys = keys->keys - 1;
            motion(door, cellarDoorUnlock, "DoorOpenR");
            TextInactivate::show(oneKeyUsedSkylt.get());
        } else {
            TextInactivate::show(DoorIsLockedSkylt.get());
            sound(doorLockedLjud);
        }
    } else if (door.tag == "enterDoor") {
        motion(door, openEnterDoor, "OpenEnterDoor");
        // Cleared after the motion, so that its error message can still name the enterDoor tag;
        // from then on a tap here matches nothing, which makes the door open once.
        door.tag = "Untagged";
    } else if (door.tag == "ExitDoor") {
        const CountBooks* books = eb::componentOn<CountBooks>(bookCounter);
        // The loss check reaches PlayerHealth through the ending, so without an EscapeEnding it is
        // skipped and the book count alone decides.
        const PlayerHealth* health = escapeEnding ? escapeEnding->playerHealth.get() : nullptr;
        if (health && health->endOfGameBegun()) {
            // The end is latched both ways: a win stops the loss, and a loss once begun (or
            // the second chance on offer) keeps the door shut. No sign: it speaks of books.
            sound(touchExitDoor);
        } else if (books && books->books == kBooksToLeave) {
            // The tag goes first, so another touch in the same frame finds no exit door to ask. A
            // ninth book would fail the equality above and keep the door shut.
            door.tag = "Untagged";
            if (escapeEnding) escapeEnding->playerEscaped();
        } else {
            sound(touchExitDoor);
            TextInactivate::show(touchExitDoorSkylt.get());
        }
    }
}

// The sound comes first and doesn't depend on the clip: a door without a ClipPlayer still gets its
// sound, and the log names it.
void OpenDoor::motion(eb::SceneObject& door, const eb::SoundClipRef& clip, const char* clipName) {
    sound(clip);
    if (auto* player = door.get<eb::ClipPlayer>())
        player->play(clipName);
    else
        world().log.error("door \"" + door.name + "\" (" + door.tag + ") has no ClipPlayer for \"" + clipName + "\"");
}

void OpenDoor::sound(const eb::SoundClipRef& clip) { world().system<eb::Audio>().playAt(clip, transform().position()); }

}  // namespace game
