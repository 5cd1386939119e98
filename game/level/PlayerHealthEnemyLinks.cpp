// The frame steps of PlayerHealth that tie it to the enemies and the music.
#include "game/level/PlayerHealth.h"

namespace game {

// Step 2: hunting music up and level music down while the mother or the baby hunts.
void PlayerHealth::musicStep() {
    // Filled by the enemies work (the hunt flags and the faders).
}

// Step 3: the stare scream down while fadeMusic is set.
void PlayerHealth::stareScreamFadeStep() {
    // Filled by the enemies work.
}

// Step 6: Velmora's after-effects kept off while the baby's velmoraActive is set.
void PlayerHealth::velmoraSwitchStep() {
    // Filled by the enemies work (needs AIfollow2).
}

}  // namespace game
