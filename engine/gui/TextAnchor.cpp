/*
 * Maps each anchor to fractions across and up, and uses the same fractions twice: to pick a point
 * of the rectangle and to shift the text block so its own point lands there.
 */
#include "engine/gui/TextAnchor.h"

namespace eb {
namespace {

// Fractions across (0 left .. 1 right) and up (0 bottom .. 1 top) for each anchor.
glm::vec2 fractions(TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::LowerLeft: return {0, 0};
        case TextAnchor::MiddleCenter: return {0.5f, 0.5f};
        case TextAnchor::UpperLeft: return {0, 1};
        case TextAnchor::UpperCenter: return {0.5f, 1};
        case TextAnchor::LowerCenter: return {0.5f, 0};
        case TextAnchor::UpperRight: return {1, 1};
        case TextAnchor::MiddleLeft: return {0, 0.5f};
        case TextAnchor::MiddleRight: return {1, 0.5f};
        case TextAnchor::LowerRight: return {1, 0};
    }
    return {0.5f, 0.5f};
}

}  // namespace

const std::vector<std::string_view>& textAnchorNames() {
    // Entries follow the enum's declaration order, so a new anchor needs its name at the same
    // position.
    static const std::vector<std::string_view> names{"LowerLeft",  "MiddleCenter", "UpperLeft",   "UpperCenter", "LowerCenter",
                                                     "UpperRight", "MiddleLeft",   "MiddleRight", "LowerRight"};
    return names;
}

glm::vec2 anchorPoint(const Rect& rect, TextAnchor anchor) {
    const glm::vec2 f = fractions(anchor);
    return {rect.x + rect.width * f.x, rect.y + rect.height * f.y};
}

float lineAlignment(TextAnchor anchor) { return fractions(anchor).x; }

glm::vec2 textTopLeft(const Rect& rect, TextAnchor anchor, glm::vec2 blockSize) {
    const glm::vec2 f = fractions(anchor);
    const glm::vec2 p = anchorPoint(rect, anchor);
    // Y grows upwards, so the top lies above the point: with p.y 100, a block 20 high and f.y 0.5,
    // it is at 110.
    return {p.x - blockSize.x * f.x, p.y + blockSize.y * (1 - f.y)};
}

}  // namespace eb
