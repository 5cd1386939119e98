#pragma once
// The difficulty chosen in the menu, carried into the level for the rest of the run (memory
// only, never stored). The menu's buttons set one flag and clear the other two.

#include "engine/core/Behaviour.h"
#include "game/RunValues.h"

namespace game {

class BetweenScenesValues : public eb::Behaviour {
public:
    // Kept with the other values that outlive scene loads (game/RunValues.h).
    static inline bool& difficultyEasy = runValues().difficultyEasy;
    static inline bool& difficultyMedium = runValues().difficultyMedium;
    static inline bool& difficultyHard = runValues().difficultyHard;

    enum class Difficulty { Easy, Medium, Hard };
    // What a difficulty button leaves: its flag set, the other two cleared.
    static void choose(Difficulty difficulty);

    void created() override;  // its holder survives scene loads
};

}  // namespace game
