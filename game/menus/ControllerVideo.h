#pragma once
// Remembers for the whole run whether the menu's intro video has been started. One lives at a
// time, surviving scene loads; a later one removes its own object.

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace game {

class ControllerVideo : public eb::Behaviour {
public:
    static inline eb::Handle<ControllerVideo> instance;
    static inline bool PlayerOnce = false;  // the intro video has been started in this run
    static inline bool introSeen = false;   // it has been watched to its end or skipped in this run

    void created() override;
};

}  // namespace game
