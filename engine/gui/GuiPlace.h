#pragma once
// How a screen piece (GuiTexture, GuiText, TextLabel) turns its numbers into pixels: its
// position is a fraction of the whole screen or of the safe area (area), and its pixel inset
// or offset is in pixels or in dp (units; see Screen::pxPerDp). A control a finger must reach
// is placed in the safe area in dp; a backdrop covers the whole screen.

#include <string_view>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Screen.h"

namespace eb {

class FieldVisitor;

enum class GuiUnits { Px, Dp };
enum class GuiArea { Screen, Safe };

struct GuiPlace {
    GuiUnits units = GuiUnits::Px;
    GuiArea area = GuiArea::Screen;

    Rect frame(const Screen& screen) const;   // what the fractions are of
    float pixels(const Screen& screen) const;  // pixels per unit of the inset or offset
    void fields(FieldVisitor& f);              // "units" ("px", "dp") and "area" ("screen", "safe")
};

}  // namespace eb
