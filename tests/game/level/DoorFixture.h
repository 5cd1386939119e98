/*
 * Builds a camera that carries a fully wired OpenDoor, and doors in front of it for tests to tap.
 * The constructor gives the opener short tones, signs, counters and music holders, and door()
 * makes a box whose clip player knows the name of each clip in kDoorClips. A test adds the door
 * script it needs, taps or plays a clip, and steps the world. The results are read back as names
 * joined by spaces, so one string comparison also catches anything extra that plays or shows.
 */
#pragma once
// Doors in front of the tap fixture's camera, and the OpenDoor behaviour with its sounds,
// signs, counters and music holders.

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/animation/ClipPlayer.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "game/enemies/FadeHuntMusic.h"
#include "game/enemies/PlayMusic.h"
#include "game/level/OpenDoor.h"
#include "tests/game/player/TapFixture.h"

namespace game::test {

// A 330 Hz sine at 22050 samples a second; the default 0.2 s gives 4410 samples. The name is what
// the tests later look for among the playing sounds.
inline eb::SoundClipRef tone(const std::string& name, float seconds = 0.2f) {
    std::vector<float> samples(static_cast<std::size_t>(22050 * seconds));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.3f * std::sin(2 * std::numbers::pi_v<float> * 330 * static_cast<float>(i) / 22050);
    return eb::SoundClip::fromSamples(name, samples, 1, 22050);
}

// Every motion clip a door of any kind may be asked for, each a quarter turn in kClipSeconds.
inline const std::vector<std::string> kDoorClips = {
    "DoorOpenR", "DoorCloseR", "DoorDead", "garderobVopen", "garderobVclose", "garderobHopen", "garderobHclose",
    "cabinetVdoorOpen", "cabinetVdoorClose", "cabinetHdoorOpen", "cabinetHdoorClose", "OpenEnterDoor",
    "LockerDoorOpen", "LockerDoorClose", "InnerDoorHOpen", "InnerDoorHClose", "InnerDoorVOpen", "InnerDoorVClose",
    "InnerDoorVSmash"};
// Tests step the world by this much to bring a door's clip to its end.
inline constexpr float kClipSeconds = 0.5f;

class DoorFixture : public TapFixture {
protected:
    DoorFixture() {
        opener.cellarDoorOpen = tone("cellarDoorOpen");
        opener.cellarDoorClose = tone("cellarDoorClose");
        opener.cellarDoorUnlock = tone("cellarDoorUnlock");
        opener.doorLockedLjud = tone("doorLockedLjud");
        opener.garderobDoorOpen = tone("garderobDoorOpen");
        opener.garderobDoorClose = tone("garderobDoorClose");
        opener.openEnterDoor = tone("openEnterDoor");
        opener.touchExitDoor = tone("touchExitDoor");
        opener.lockerDoorOpen = tone("lockerDoorOpen");
        opener.lockerDoorClose = tone("lockerDoorClose");
        opener.touchExitDoorSkylt = &sign("touchExitDoorSkylt");
        opener.DoorIsLockedSkylt = &sign("DoorIsLockedSkylt");
        opener.oneKeyUsedSkylt = &sign("oneKeyUsedSkylt");
        opener.keyCounter = &keyHolder;
        opener.bookCounter = &bookHolder;
        opener.screenSoundHolder = &screenSound;
        opener.HuntingMusicHolder = &huntingMusic;
        // Five seconds, against 0.2 s for the door sounds, so the music outlasts a tap and its
        // door sound.
        screenSound.add<eb::SoundSource>().clip = tone("scream", 5);
        screenSound.add<PlayMusic>();
        huntingMusic.add<eb::SoundSource>().clip = tone("hunt", 5);
        huntingMusic.add<FadeHuntMusic>();
    }

    // A door 2 units ahead with a clip player holding every door clip.
    eb::SceneObject& door(const std::string& name, const std::string& tag, float distance = 2, float side = 0) {
        auto& d = thing(name, tag, distance, side, {1, 2, 0.1f});
        auto& clips = d.add<eb::ClipPlayer>();
        const glm::vec3 at = d.transform.position();
        for (const std::string& clip : kDoorClips) {
            eb::KeyframeClip c(clip, kClipSeconds);
            // Both keys hold the place the door has now, so the clip runs its time without moving
            // the door away from the tap. A door moved after this call would be pulled back when a
            // clip plays.
            c.position("", 0, at).position("", kClipSeconds, at);
            clips.addClip(c);
        }
        return d;
    }
    // Names come in the order of kDoorClips, not of starting; during a cross-fade both clips
    // appear, and a resting door gives an empty string.
    static std::string playing(const eb::SceneObject& d) {
        std::string out;
        for (const std::string& clip : kDoorClips)
            if (d.get<eb::ClipPlayer>()->isPlaying(clip)) out += (out.empty() ? "" : " ") + clip;
        return out;
    }
    // The OpenDoor sounds that play now, by name.
    std::string doorSounds() {
        std::string out;
        // Sounds of other kinds, such as music from a source, are left out. A sound played twice
        // is named twice.
        for (const auto& p : t.world.system<eb::Audio>().playing())
            if (p.kind == eb::Audio::Kind::AtPoint) out += (out.empty() ? "" : " ") + p.clip;
        return out;
    }
    std::string signsShown() const {
        std::string out;
        for (const char* name : {"touchExitDoorSkylt", "DoorIsLockedSkylt", "oneKeyUsedSkylt"}) {
            const auto& h = std::string(name) == "touchExitDoorSkylt" ? opener.touchExitDoorSkylt
                            : std::string(name) == "DoorIsLockedSkylt" ? opener.DoorIsLockedSkylt
                                                                        : opener.oneKeyUsedSkylt;
            // A sign counts only if it is active and its travelDown is set; being active alone is
            // not enough.
            if (h->activeSelf() && h->get<TextInactivate>()->travelDown) out += (out.empty() ? "" : " ") + std::string(name);
        }
        return out;
    }

    eb::SceneObject& screenSound = t.world.create("ScreenSound");
    eb::SceneObject& huntingMusic = t.world.create("HuntingMusic");
    OpenDoor& opener = camera.add<OpenDoor>();
};

}  // namespace game::test
