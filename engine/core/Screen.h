#pragma once
// The screen (or window) the game draws on: its size in pixels, the part of it a finger can
// use (the safe area, clear of camera cut-outs and rounded corners), and the density rule that
// turns the layout's dp into pixels.

#include <algorithm>

#include "engine/core/Rect.h"

namespace eb {

// Pixels kept clear at each edge. Phones report them; a desktop reports none, so they also
// come from the settings and the command line (--safe-area).
struct SafeInsets {
    float left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const SafeInsets&) const = default;
};

struct Screen {
    int width = 1920;
    int height = 1080;
    SafeInsets safe;

    constexpr Screen() = default;
    constexpr Screen(int w, int h, SafeInsets insets = {}) : width(w), height(h), safe(insets) {}

    // A phone held sideways is about 360 dp high, whatever its pixels: its short side is taken
    // as 360 dp (1 dp = 3 px at 1080 px, so 48 dp = 144 px, 9 mm on a 400 ppi phone). Never
    // under a pixel, so a tiny window keeps whole-pixel controls.
    static constexpr float kShortSideDp = 360;
    float pxPerDp() const { return std::max(1.0f, static_cast<float>(std::min(width, height)) / kShortSideDp); }

    // The screen less its insets, origin lower left; never less than nothing.
    Rect safeRect() const {
        const float w = static_cast<float>(width), h = static_cast<float>(height);
        const float left = std::clamp(safe.left, 0.0f, w), bottom = std::clamp(safe.bottom, 0.0f, h);
        return {left, bottom, std::max(0.0f, w - left - std::max(0.0f, safe.right)), std::max(0.0f, h - bottom - std::max(0.0f, safe.top))};
    }
};

}  // namespace eb
