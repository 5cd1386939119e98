#pragma once
// How screen text is placed, the one rule GuiText and TextLabel share: each has a rectangle on
// the screen (a GuiText's is the single point it hangs from), the anchor picks a point of that
// rectangle, and the same point of the text's block sits there.

#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Rect.h"

namespace eb {

enum class TextAnchor {
    LowerLeft, MiddleCenter, UpperLeft, UpperCenter, LowerCenter,
    UpperRight, MiddleLeft, MiddleRight, LowerRight,
};

// The names scene files use, in the enum's order.
const std::vector<std::string_view>& textAnchorNames();

// The anchor's point of a rectangle (origin lower left, y up).
glm::vec2 anchorPoint(const Rect& rect, TextAnchor anchor);
// The top-left corner of a text block of this size whose anchor point sits at rect's.
glm::vec2 textTopLeft(const Rect& rect, TextAnchor anchor, glm::vec2 blockSize);
// Where the lines of a block sit across it: 0 left, 0.5 centred, 1 right.
float lineAlignment(TextAnchor anchor);

}  // namespace eb
