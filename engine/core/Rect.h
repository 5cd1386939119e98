#pragma once
// A screen rectangle in pixels: (x, y) is the lower-left corner, y grows upwards.

#include <glm/vec2.hpp>

namespace eb {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    // Left and bottom edges are inside, right and top edges outside.
    bool contains(glm::vec2 p) const { return x <= p.x && p.x < x + width && y <= p.y && p.y < y + height; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool operator==(const Rect&) const = default;
};

}  // namespace eb
