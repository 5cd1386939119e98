#include "engine/gui/ImmediateGui.h"

#include <algorithm>
#include <cmath>

namespace eb {

float ImmediateGui::horizontalSlider(const GuiRect&, float value, float leftValue, float rightValue) {
    // As the drawn GUI does: a value or an end that is not a number keeps the left end.
    if (!std::isfinite(value) || !std::isfinite(leftValue) || !std::isfinite(rightValue))
        return std::isfinite(leftValue) ? leftValue : 0.0f;
    return std::clamp(value, std::min(leftValue, rightValue), std::max(leftValue, rightValue));
}

}  // namespace eb
