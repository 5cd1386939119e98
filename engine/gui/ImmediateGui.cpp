#include "engine/gui/ImmediateGui.h"

#include <algorithm>

namespace eb {

float ImmediateGui::horizontalSlider(const GuiRect&, float value, float leftValue, float rightValue) {
    return std::clamp(value, std::min(leftValue, rightValue), std::max(leftValue, rightValue));
}

}  // namespace eb
