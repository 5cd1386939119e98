#pragma once
// The game's sounds, each made by a function of the content tools. Names are content names:
// what scenes and the sound library use. Which sound goes in which field of the level:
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
//   doors:      smashSound, doorDeadLjud                                doorSmash, doorDead
//   lockers and the way out (played by the scene's own clips)           lockerOpen, lockerClose, exitDoorOpen
//   PickUpObject: pickUpBook / pickUpKey / pickUpMap                    pickUpBook, pickUpKey, pickUpMap
//   soundEffects: clickMapOpen / -Close, flashlightLjud                 mapOpen, mapClose, flashlightSwitch
//                 velmoraBigHead, washerLuckaHead                       velmoraBigHead, washerLuckaHead
//   soundEffectsMenu: knappLjud, MomFace                                buttonClick, momFace
//   PlayerHealth: playerGethit                                          playerGetHit (hitHand, hitBite for the blows)
//   any other scare                                                     scareStinger

#include <string>
#include <vector>

#include "content/tools/Dsp.h"

namespace tools {

struct Sound {
    std::string name;
    Signal left;
    Signal right;       // empty for mono
    bool loop = false;  // made to repeat without a seam
    int rate = kRate;   // samples per second as written
};

void addStepSounds(std::vector<Sound>& out);    // the player's and the enemies' footsteps
void addVoiceSounds(std::vector<Sound>& out);   // breathing, cries, screams, grunts
void addMusic(std::vector<Sound>& out);         // the level music and the hunting music
void addDoorSounds(std::vector<Sound>& out);    // doors, wardrobes, lockers, locks, the exit
void addThingSounds(std::vector<Sound>& out);   // pick-ups, clicks, hits, the map, scares

std::vector<Sound> allSounds();

}  // namespace tools
