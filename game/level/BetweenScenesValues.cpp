#include "game/level/BetweenScenesValues.h"

#include "engine/core/SceneObject.h"

namespace game {

// Each load of the scene that holds it adds one more holder; they only carry the static
// flags, so the copies do no harm.
void BetweenScenesValues::choose(Difficulty difficulty) {
    difficultyEasy = difficulty == Difficulty::Easy;
    difficultyMedium = difficulty == Difficulty::Medium;
    difficultyHard = difficulty == Difficulty::Hard;
}

void BetweenScenesValues::created() { object().surviveLoads(); }

}  // namespace game
