#pragma once
// What a picture costs on the GPU as the renderer uploads it (GlProgram's uploadTexture): 8-bit
// RGBA, with its whole mip chain when it is drawn in the 3D view, where surfaces are seen at
// every distance, and without one in the GUI, whose pictures ship at the size they cover on a
// phone's screen and so are never drawn much smaller.

#include <cstdint>

namespace eb {

constexpr std::uint64_t textureBytes(int width, int height, bool mipmapped) {
    std::uint64_t bytes = 0;
    for (std::uint64_t w = width > 0 ? static_cast<std::uint64_t>(width) : 0, h = height > 0 ? static_cast<std::uint64_t>(height) : 0;
         w > 0 && h > 0;) {
        bytes += w * h * 4;
        if (!mipmapped || (w == 1 && h == 1)) break;
        w = w > 1 ? w / 2 : 1;
        h = h > 1 ? h / 2 : 1;
    }
    return bytes;
}

}  // namespace eb
