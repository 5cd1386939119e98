#pragma once
// The boot scene's one step: place the advertisement icon, then open the menu.

#include "engine/core/Behaviour.h"

namespace game {

class Loading : public eb::Behaviour {
public:
    void sceneStart() override;
};

}  // namespace game
