#pragma once
// The difficulty chosen in the menu, carried into the level for the rest of the run (memory
// only, never stored). The menu's buttons set one flag and clear the other two.

#include "engine/core/Behaviour.h"

namespace game {

class BetweenScenesValues : public eb::Behaviour {
public:
    static inline bool difficultyEasy = false;
    static inline bool difficultyMedium = false;
    static inline bool difficultyHard = false;

    void created() override;  // its holder survives scene loads
};

}  // namespace game
