#pragma once
// Remembers the look sensitivity for the rest of the run (memory only, never stored).

#include "engine/core/Behaviour.h"

namespace game {

class SaveSensitivityData : public eb::Behaviour {
public:
    // 0 until the options slider has been on screen in this run.
    static inline float sliderValue = 0;

    void created() override;
};

}  // namespace game
