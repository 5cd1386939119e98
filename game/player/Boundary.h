#pragma once

#include <glm/vec2.hpp>

namespace game {

// The travel limits of a joystick knob's lower-left corner, in screen pixels.
struct Boundary {
    glm::vec2 min{0, 0};
    glm::vec2 max{0, 0};
};

}  // namespace game
