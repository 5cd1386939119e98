/*
 * Builds the full sound list by passing one vector through each group in turn.
 */
#include "content/tools/Sounds.h"

namespace tools {

std::vector<Sound> allSounds() {
    std::vector<Sound> out;
    addStepSounds(out);
    addVoiceSounds(out);
    addMusic(out);
    addDoorSounds(out);
    addThingSounds(out);
    return out;
}

}  // namespace tools
