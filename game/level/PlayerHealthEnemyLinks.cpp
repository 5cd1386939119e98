// The frame steps of PlayerHealth that tie it to the enemies and the music.
#include "game/enemies/AIfollow2.h"
#include "game/enemies/FadeHuntMusic.h"
#include "game/enemies/PlayMusic.h"
#include "game/level/PlayerHealth.h"

namespace game {

// Step 2: hunting music up and level music down while the mother or the baby hunts.
void PlayerHealth::musicStep() {
    if (playerWon) return;
    FadeHuntMusic* hunting = eb::componentOn<FadeHuntMusic>(huntingMusicHolder);
    PlayMusic* level = eb::componentOn<PlayMusic>(inGameMusicHolder);
    if (momHuntingPlayer || babyHuntingPlayer) {
        if (hunting) hunting->fadeUp();
        if (level) level->fadeDown();
    } else {
        if (hunting) hunting->fadeDown();
        if (level) level->fadeUp();
    }
}

// Step 3: the stare scream down while fadeMusic is set.
void PlayerHealth::stareScreamFadeStep() {
    if (!fadeMusic) return;
    if (PlayMusic* scream = eb::componentOn<PlayMusic>(screenSoundHolder)) scream->fadeDown();
}

// Step 6: Velmora's after-effects kept off while the baby's velmoraActive is set.
void PlayerHealth::velmoraSwitchStep() {
    if (AIfollow2* baby = eb::componentOn<AIfollow2>(monster); baby && baby->velmoraActive) HealthIncreaseBlood();
}

}  // namespace game
