#pragma once
// The figures' colours, one swatch each in the picture "figurePalette". A figure mesh points
// every vertex of a part at the centre of its swatch, so one mesh with that one picture (and a
// white material colour) shows a pale face above a dark dress.

#include <glm/vec2.hpp>

#include "content/tools/Canvas.h"

namespace tools {

struct FigurePalette {
    enum Swatch { Skin, Dress, Hair, White, Blood, Eye, BabySkin, Teeth, Brass, Leather, Paper, kCountSwatches };
    static constexpr int kCount = kCountSwatches;
    static constexpr int kSwatch = 32;  // pixels; wide enough that mipmaps keep swatches apart
    static constexpr const char* kName = "figurePalette";

    static Colour colour(int swatch);
    static glm::vec2 uv(Swatch swatch) { return {(static_cast<float>(swatch) + 0.5f) / kCount, 0.5f}; }
};

}  // namespace tools
