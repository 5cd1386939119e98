#pragma once
// Remembers for the whole run whether the menu's intro video has been started. One lives at a
// time, surviving scene loads; a later one removes its own object.

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "game/RunValues.h"

namespace game {

class ControllerVideo : public eb::Behaviour {
public:
    // Kept with the other values that outlive scene loads (game/RunValues.h).
    static inline eb::Handle<ControllerVideo>& instance = runValues().videoController;
    static inline bool& PlayerOnce = runValues().PlayerOnce;  // the intro video has been started in this run
    static inline bool& introSeen = runValues().introSeen;    // it has been watched to its end or skipped in this run

    void created() override;
};

}  // namespace game
