#pragma once

#include <glm/vec2.hpp>

namespace eb {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0, 0};       // pixels, origin at the lower-left corner
    glm::vec2 deltaPosition{0, 0};  // since the last frame
    int tapCount = 1;               // the platform's count of quick taps at this spot
    TouchPhase phase = TouchPhase::Began;
};

const char* toString(TouchPhase phase);

}  // namespace eb
