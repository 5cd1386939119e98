#pragma once
// A small 5 × 7 capital font of our own for the labels the content tools draw on buttons and
// signs, so pictures do not depend on the renderer's font. Letters, digits and . , ' - / ! ?;
// lower case is drawn as capitals and anything else as a space.

#include <string_view>

#include <glm/vec2.hpp>

#include "content/tools/Canvas.h"

namespace tools {

struct TextStyle {
    float cell = 8;            // pixels per font dot
    Colour colour{1, 1, 1, 1};
    Colour outline{0, 0, 0, 0};  // drawn around each letter when opaque
    float outlineWidth = 0;    // pixels
    float wear = 0;            // 0..1: dots worn away at random, for old paint
    unsigned seed = 1;
};

float textWidth(std::string_view text, float cell);  // in pixels
// Draws text centred on `centre` (pixels, y down).
void drawText(Canvas& canvas, std::string_view text, glm::vec2 centre, const TextStyle& style);

}  // namespace tools
