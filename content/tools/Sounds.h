#pragma once
// The game's sounds: one table with a row per sound, each row its content name, its kind (which
// sets how loud it is made), its own seed and the function that makes it with the parameters
// written in the row. Changing a row, or its seed, changes that one sound and no other.
// Names are content names: what scenes and the sound library use. Which sound goes where:
//
//   footsteps footstepDirt / footstepWood / footstepConcrete           footstepDirt1 to 7, -Wood1 to 7, -Concrete1 to 7
//   the mother: maniacFootstepsWalk / -Follow                           momStepsWalk, momStepsFollow
//               breathSlow / breathFast, seePlayerSound, scream         breathSlow, breathFast, momSeePlayer, momScream
//   the baby:   maniacFootstepsWalk / -Follow                           babyCrawlWalk, babyCrawlFollow
//               breathSlow / breathFast, seePlayerSound, scream         babyBreathSlow, babyBreathFast, babySeePlayer, babyScream
//   Velmora:    enemySightedSound / -Far, the stare's screenSound      velmoraSighted, velmoraSightedFar, velmoraStare
//               her own source, always whispering where she is           velmoraWhisper
//   music:      the level's PlayMusic, FadeHuntMusic                    levelMusic, huntingMusic
//   OpenDoor:   cellarDoorOpen / -Close / -Unlock, doorLockedLjud       doorOpen, doorClose, doorUnlock, doorLocked
//               garderobDoorOpen / -Close (wardrobes and cabinets)      garderobOpen, garderobClose
//               openEnterDoor, touchExitDoor                            enterDoorOpen, exitDoorLocked
//               lockerDoorOpen / -Close                                 lockerOpen, lockerClose
//   doors:      smashSound, doorDeadLjud                                doorSmash, doorDead
//   the way out opening (the escape line's own source)                  exitDoorOpen
//   PickUpObject: pickUpBook / pickUpKey / pickUpMap                    pickUpBook, pickUpKey, pickUpMap
//   soundEffects: clickMapOpen / -Close, flashlightLjud                 mapOpen, mapClose, flashlightSwitch
//                 velmoraBigHead, washerLuckaHead                       velmoraBigHead, washerLuckaHead
//   soundEffectsMenu: knappLjud, MomFace                                buttonClick, momFace
//   PlayerHealth: playerGethit                                          playerGetHit
//   HitDirectionMark: hitHand, hitBite (the blow, from where it came)   hitHand, hitBite
//   the flying mother (her own source, as she shows)                    scareStinger
//   the menu (the camera's source) and the intro video (its own)        menuAmbience, introSoundtrack

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "content/tools/Dsp.h"
#include "content/tools/Loudness.h"

namespace tools {

// What a recipe makes.
struct Sound {
    Signal left;
    Signal right;       // empty for mono
    bool loop = false;  // made to repeat without a seam
    int rate = kRate;   // samples per second as written
    float lowsCut = 0;  // dB that leveling took off under 250 Hz for phones (balanceForPhones)
};
inline Sound once(Signal s) { return {std::move(s), {}, false}; }
inline Sound looped(Signal s) { return {std::move(s), {}, true}; }

// What a sound is, loudest first. Each kind is made to one integrated loudness, in LUFS, on
// headphones and through a phone's speaker alike: the scares jump out of everything, the music
// sits under the effects. Presence is what an enemy sounds like all the time (breathing,
// whispering): under its cries, over the footsteps.
enum class SoundKind { Scare, Voice, Effect, Presence, Step, Music };
float targetLoudness(SoundKind kind);
const char* kindName(SoundKind kind);

struct SoundRecipe {
    std::string name;
    SoundKind kind;
    std::uint64_t seed;                  // its own; no two rows share one
    std::function<Sound(Rng&)> make;
};

// The rows of each family, in the files named after them.
void addStepSounds(std::vector<SoundRecipe>& out);    // the player's and the enemies' footsteps
void addVoiceSounds(std::vector<SoundRecipe>& out);   // breathing, cries, screams, grunts
void addMusic(std::vector<SoundRecipe>& out);         // the level music and the hunting music
void addDoorSounds(std::vector<SoundRecipe>& out);    // doors, wardrobes, lockers, locks, the exit
void addThingSounds(std::vector<SoundRecipe>& out);   // pick-ups, clicks, hits, the map, scares
void addMenuSounds(std::vector<SoundRecipe>& out);    // the menu's ambience, the intro's soundtrack

// Pieces the families share
// A hinge sticking and slipping through a door's body, as long as its swing (DoorSounds.cpp).
Signal hingeCreak(Rng& rng, float length, float slowHz, float fastHz, const std::vector<Mode>& body);
const std::vector<Mode>& doorBody();  // the resonances of a wooden door leaf

// Every row. Cheap: nothing is made until a row's make is called.
std::vector<SoundRecipe> soundTable();
// Runs one row with a generator of its own seed, so it comes out the same alone or with the rest,
// and levels it to its kind's loudness.
Sound makeSound(const SoundRecipe& recipe);

// Loudness
SoundLoudness measure(const Sound& s);
// What a phone's speaker cannot play only takes headroom on headphones: turns the lows under
// 250 Hz down, 2 dB at a time, until the phone hears the sound within 2 LU of headphones.
// Returns the dB it took (0 for a sound already heard on a phone).
float balanceForPhones(Sound& s);
// Sets the gain so that headphones and phone speaker read the target give or take the same
// amount, limiting peaks that would pass 0.89 of full scale.
void levelTo(Sound& s, float lufs);

}  // namespace tools
