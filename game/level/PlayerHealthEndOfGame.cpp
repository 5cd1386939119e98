// The end-of-game half of PlayerHealth: the two checks of its frame step and what they call.
#include "game/level/PlayerHealth.h"

namespace game {

// Step 4: a declined second chance ends the game.
void PlayerHealth::firstEndOfGameCheck() {
    // Filled by the death work.
}

// Step 10: health at or below zero ends the game.
void PlayerHealth::secondEndOfGameCheck() {
    // Filled by the death work.
}

void PlayerHealth::endScene() {
    // Filled by the death work.
}

void PlayerHealth::FadeToBlack() {
    // Filled by the death work.
}

void PlayerHealth::VideoReward() {
    // Filled by the death work.
}

}  // namespace game
