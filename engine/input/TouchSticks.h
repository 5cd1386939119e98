#pragma once
// Keeps every TouchStick of the world current after each input snapshot.

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/WorldSystem.h"
#include "engine/input/TouchStick.h"

namespace eb {

class TouchSticks : public WorldSystem {
public:
    SystemPhase phase() const override { return SystemPhase::Controls; }
    using WorldSystem::WorldSystem;
    void add(TouchStick& stick) { sticks_.emplace_back(&stick); }
    bool anyShown() const;  // a stick is on screen and working (the desktop then captures the mouse)
    void afterInput() override;

private:
    std::vector<Handle<TouchStick>> sticks_;
};

}  // namespace eb
