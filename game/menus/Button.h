#pragma once
// An on-screen button: the GUI texture on its own object, tested every frame with the button
// touch test; pressed() runs once for each touch lifted inside it.

#include "engine/core/Behaviour.h"

namespace game {

class Button : public eb::Behaviour {
public:
    void frame() override;

    // The button's action; what a touch lifted on it does.
    virtual void pressed() = 0;
};

}  // namespace game
