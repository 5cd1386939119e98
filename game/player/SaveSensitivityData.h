#pragma once
// Remembers the look sensitivity for the rest of the run (memory only, never stored).

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace game {

// One holder lives for the whole run: every scene that lays one out makes another, and the
// newcomer removes itself when one is already alive.
class SaveSensitivityData : public eb::Behaviour {
public:
    // 0 until the options slider has been on screen in this run.
    static inline float sliderValue = 0;

    static inline eb::Handle<SaveSensitivityData> Instance;  // the live holder

    void created() override;
};

}  // namespace game
