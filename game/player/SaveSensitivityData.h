#pragma once
// Remembers the look sensitivity for the rest of the run (memory only, never stored).

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "game/RunValues.h"

namespace game {

// One holder lives for the whole run: every scene that lays one out makes another, and the
// newcomer removes itself when one is already alive.
class SaveSensitivityData : public eb::Behaviour {
public:
    // 0 until the options slider has been on screen in this run.
    // Kept with the other values that outlive scene loads (game/RunValues.h).
    static inline float& sliderValue = runValues().sliderValue;

    static inline eb::Handle<SaveSensitivityData>& Instance = runValues().sensitivityHolder;  // the live holder

    void created() override;
};

}  // namespace game
