#pragma once
// The game's sounds, each made by a function of the content tools. Names are content names:
// what scenes and the sound library use.

#include <string>
#include <vector>

#include "content/tools/Dsp.h"

namespace tools {

struct Sound {
    std::string name;
    Signal left;
    Signal right;       // empty for mono
    bool loop = false;  // made to repeat without a seam
};

void addStepSounds(std::vector<Sound>& out);    // the player's and the enemies' footsteps
void addVoiceSounds(std::vector<Sound>& out);   // breathing, cries, screams, grunts
void addMusic(std::vector<Sound>& out);         // the level music and the hunting music
void addDoorSounds(std::vector<Sound>& out);    // doors, wardrobes, lockers, locks, the exit
void addThingSounds(std::vector<Sound>& out);   // pick-ups, clicks, hits, the map, scares

std::vector<Sound> allSounds();

}  // namespace tools
