/*
 * Gives screen pieces the rectangle their fractional positions are measured in, and the factor
 * that turns their insets or offsets into pixels.
 */
#include "engine/gui/GuiPlace.h"

#include "engine/core/Fields.h"

namespace eb {

Rect GuiPlace::frame(const Screen& screen) const {
    if (area == GuiArea::Safe) return screen.safeRect();
    return {0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

// Px passes through as 1. The area has no say here, so dp also works against the whole screen.
float GuiPlace::pixels(const Screen& screen) const { return units == GuiUnits::Dp ? screen.pxPerDp() : 1.0f; }

void GuiPlace::fields(FieldVisitor& f) {
    static const std::vector<std::string_view> unitNames{"px", "dp"};
    static const std::vector<std::string_view> areaNames{"screen", "safe"};
    f.choice("units", units, unitNames);
    f.choice("area", area, areaNames);
}

}  // namespace eb
