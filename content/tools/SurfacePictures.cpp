// Surfaces for the house. Every noise repeats within the picture (tileFbm with whole periods)
// and every pattern has a whole number of repeats, so the pictures tile without a seam.

#include <algorithm>
#include <cmath>

#include "content/tools/FigurePalette.h"
#include "content/tools/Pictures.h"

namespace tools {
namespace {

// Paints the house's tiling surface textures and the figures' palette strip, pixel by pixel. Each
// builder fills a Canvas through a callback that starts from a base colour, lays wear and detail
// over it in order, and wraps the result in a named Picture. Nothing is kept between pixels: all
// variation comes from position and fixed seeds, so the same code gives the same picture. The
// noise scales and cell sizes must divide kSize exactly, the longest being 256, or the edges stop
// meeting.
constexpr int kSize = 512;

// Boards run along x, eight of them at 64 rows each. The grain is seeded per plank, so it breaks
// at every plank edge, under the dark gap; the picture's top and bottom edges meet at such a break
// too.
Picture floorboards() {
    Canvas c(kSize, kSize);
    constexpr int kPlank = 64;
    c.each([](glm::vec2 p, Colour& col) {
        const int plank = static_cast<int>(p.y) / kPlank;
        const float tint = hash01(static_cast<std::uint32_t>(plank), 0, 71);
        const float grain = tileFbm({p.x / 64, p.y / 4}, kSize / 64, kSize / 4, 4, 72 + static_cast<std::uint32_t>(plank));
        const float rings = 0.5f + 0.5f * std::sin((p.y + 40 * grain) * 0.9f);
        col = mix(rgb(98, 66, 40), rgb(58, 36, 20), 0.35f * tint + 0.4f * grain + 0.25f * rings);
        // the gaps between boards and the butt joints, one per board
        const float inPlank = std::fmod(p.y, static_cast<float>(kPlank));
        const float joint = hash01(static_cast<std::uint32_t>(plank), 1, 73) * kSize;
        // remainder gives the shortest way round the picture, so a joint near one side also
        // darkens the other: joint 511.5 and x 0 differ by -511.5, which becomes 0.5, inside the
        // 1.5 limit.
        const float dx = std::abs(std::remainder(p.x - joint, static_cast<float>(kSize)));
        if (inPlank < 2 || dx < 1.5f) col = mix(col, rgb(16, 10, 6), 0.85f);
        col = mix(col, rgb(30, 22, 16), std::max(0.0f, tileFbm(p / 64.0f, kSize / 64, 3, 74) - 0.55f));  // dirt
        col.w = 1;
    });
    return {"wood", std::move(c), true};
}

Picture doorWood() {
    Canvas c(kSize, kSize);
    c.each([](glm::vec2 p, Colour& col) {
        const float grain = tileFbm({p.x / 4, p.y / 64}, kSize / 4, kSize / 64, 4, 75);
        // Over the width the sine makes 512 * 0.7 / 2π, about 57.04 turns, so the rings come round
        // almost in phase at the side edges. A new factor should land as near a whole number.
        const float rings = 0.5f + 0.5f * std::sin((p.x + 50 * grain) * 0.7f);
        col = mix(rgb(92, 60, 36), rgb(28, 16, 9), 0.55f * grain + 0.45f * rings);
        col.w = 1;
    });
    return {"woodDark", std::move(c), true};
}

Picture wallpaper() {
    Canvas c(kSize, kSize);
    c.each([](glm::vec2 p, Colour& col) {
        const glm::vec2 cell = glm::mod(p, glm::vec2(64)) - glm::vec2(32);
        const float diamond = std::abs(cell.x) * 1.4f + std::abs(cell.y);
        // The diamond is an outline where the weighted distance is 20, its tips 14.3 pixels out
        // sideways and 20 up and down, with a dot at the centre. Edges given high to low make
        // smoothstep fall, here from full on the line to nothing 2 away.
        const float motif = smoothstep(2, 0, std::abs(diamond - 20)) + smoothstep(4, 2, glm::length(cell));
        // Stripes centre on x = 16, 48 and so on, just outside the diamonds' side tips.
        const float stripe = std::abs(std::fmod(p.x, 32.0f) - 16) < 1.5f ? 1.0f : 0.0f;
        col = mix(rgb(70, 78, 56), rgb(118, 118, 88), 0.75f * std::min(1.0f, motif) + 0.3f * stripe);
        col = mix(col, rgb(60, 66, 50), tileFbm(p / 32.0f, kSize / 32, 4, 76) * 0.5f);
        // Only faint damp here: it would repeat with the picture. The renderer lays the big
        // stains over tiled surfaces in world units.
        const float stain = tileFbm(p / 128.0f, kSize / 128, 4, 77);
        col = mix(col, rgb(70, 50, 30), smoothstep(0.55f, 0.75f, stain) * 0.5f);
        const float runs = tileFbm({p.x / 16, p.y / 256}, kSize / 16, kSize / 256, 3, 78);  // faded where damp ran down
        col = mix(col, rgb(128, 124, 96), smoothstep(0.5f, 0.8f, runs) * 0.35f);
        col.w = 1;
    });
    return {"wallpaper", std::move(c), true};
}

Picture concrete() {
    Canvas c(kSize, kSize);
    c.each([](glm::vec2 p, Colour& col) {
        const float mottle = tileFbm(p / 64.0f, kSize / 64, 5, 78);
        const float speck = hash01(static_cast<std::uint32_t>(p.x), static_cast<std::uint32_t>(p.y), 79);
        float v = 0.36f + 0.18f * mottle + 0.06f * (speck - 0.5f);
        const glm::ivec2 cell(static_cast<int>(p.x) / 16, static_cast<int>(p.y) / 16);
        // One candidate pit per 16-pixel cell, kept in about three of ten. Only the pixel's own
        // cell is asked, so no pit crosses the picture's edge and the cell indices need no
        // wrapping.
        const glm::vec2 pit(static_cast<float>(cell.x * 16) + 16 * hash01(static_cast<std::uint32_t>(cell.x), static_cast<std::uint32_t>(cell.y), 80),
                            static_cast<float>(cell.y * 16) + 16 * hash01(static_cast<std::uint32_t>(cell.x), static_cast<std::uint32_t>(cell.y), 81));
        if (hash01(static_cast<std::uint32_t>(cell.x), static_cast<std::uint32_t>(cell.y), 82) < 0.3f && glm::length(p - pit) < 1.8f) v *= 0.55f;
        // Ridge peaks at 1 where the noise is exactly 0.5. Passing 0.985 means noise between
        // 0.4925 and 0.5075, a thin contour line.
        const float ridge = 1 - std::abs(2 * tileFbm(p / 128.0f, kSize / 128, 4, 83) - 1);
        if (ridge > 0.985f) v *= 0.75f;  // cracks
        col = {v, v * 0.98f, v * 0.95f, 1};
    });
    return {"concrete", std::move(c), true};
}

// Soil, not a cloth of dots: clods and shades at two scales, grit, and a few small stones of
// uneven size and shape, darker where they sink in.
Picture dirt() {
    Canvas c(kSize, kSize);
    constexpr int kCell = 32;
    c.each([](glm::vec2 p, Colour& col) {
        const float broad = tileFbm(p / 128.0f, kSize / 128, 4, 84);
        const float clods = tileFbm(p / 16.0f, kSize / 16, 4, 95);
        col = mix(rgb(92, 70, 46), rgb(30, 22, 15), smoothstep(0.25f, 0.75f, 0.6f * broad + 0.4f * clods));
        col = mix(col, rgb(50, 52, 30), std::max(0.0f, tileFbm(p / 128.0f, kSize / 128, 3, 85) - 0.6f) * 2);  // moss
        col *= 0.9f + 0.2f * hash01(static_cast<std::uint32_t>(p.x), static_cast<std::uint32_t>(p.y), 96);        // grit
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {  // a stone in some cells, from this cell or its neighbours
                const int cx = static_cast<int>(p.x) / kCell + dx, cy = static_cast<int>(p.y) / kCell + dy;
                // The hashes take the wrapped cell, while the centre below keeps the unwrapped
                // one. Cell -1 thus draws cell 15's stone, placed just left of the picture, and
                // its overhang continues across the seam.
                const auto hx = static_cast<std::uint32_t>((cx + kSize / kCell) % (kSize / kCell));
                const auto hy = static_cast<std::uint32_t>((cy + kSize / kCell) % (kSize / kCell));
                if (hash01(hx, hy, 86) > 0.32f) continue;
                const glm::vec2 centre(static_cast<float>(cx * kCell) + kCell * hash01(hx, hy, 87), static_cast<float>(cy * kCell) + kCell * hash01(hx, hy, 88));
                // Multiplying two hashes favours small stones: 0.5 and 0.5 give a radius of 2.6,
                // and the limit is 6. Stretched by 1.6 and with the sunken rim at 1.3, that
                // reaches about 12.5 pixels before the rim's noise, well under a cell, so one ring
                // of neighbours is enough. Larger stones would need that checked again.
                const float r = 1.5f + 4.5f * hash01(hx, hy, 89) * hash01(hx, hy, 97);
                const glm::vec2 stretch(1 + 0.6f * hash01(hx, hy, 98), 1 - 0.3f * hash01(hx, hy, 99));
                const glm::vec2 q = (rotate(p, centre, 6.28f * hash01(hx, hy, 100)) - centre) / stretch;
                // Distance in stone radii, with noise to make the outline uneven: below 1 is
                // stone, from 1 to 1.3 the darkened soil around it.
                const float rough = glm::length(q) / r + 0.35f * (tileFbm(p / 4.0f, kSize / 4, 2, 101) - 0.5f);
                if (rough < 1.3f) col = mix(col, col * 0.7f, smoothstep(1.3f, 1.0f, rough));  // sunk in
                if (rough < 1) col = mix(col, mix(rgb(122, 112, 98), rgb(78, 70, 60), rough + 0.3f * hash01(hx, hy, 90)), smoothstep(1, 0.75f, rough) * 0.8f);
            }
        // Alpha is set last because the grit and the sunken rims scale all four components.
        col.w = 1;
    });
    return {"dirt", std::move(c), true};
}

Picture metal() {
    Canvas c(kSize, kSize);
    c.each([](glm::vec2 p, Colour& col) {
        col = mix(rgb(70, 84, 78), rgb(50, 60, 56), tileFbm(p / 64.0f, kSize / 64, 4, 91));
        const float rust = tileFbm(p / 32.0f, kSize / 32, 5, 92);
        col = mix(col, rgb(110, 56, 26), smoothstep(0.62f, 0.75f, rust));
        // Noise 2 pixels wide and 128 long leaves thin upright streaks. They come after the rust,
        // so they cut across it.
        const float scratch = tileFbm({p.x / 2, p.y / 128}, kSize / 2, kSize / 128, 2, 93);
        if (scratch > 0.8f) col = mix(col, rgb(150, 150, 140), 0.5f);
        col.w = 1;
    });
    return {"metal", std::move(c), true};
}

// One square swatch per palette entry, in index order. It is a lookup strip, so it leaves out the
// true that the surfaces pass.
Picture palette() {
    Canvas c(FigurePalette::kCount * FigurePalette::kSwatch, FigurePalette::kSwatch);
    c.each([](glm::vec2 p, Colour& col) { col = FigurePalette::colour(static_cast<int>(p.x) / FigurePalette::kSwatch); });
    return {FigurePalette::kName, std::move(c)};
}

}  // namespace

void addSurfacePictures(std::vector<Picture>& out) {
    out.push_back(floorboards());
    out.push_back(doorWood());
    out.push_back(wallpaper());
    out.push_back(concrete());
    out.push_back(dirt());
    out.push_back(metal());
    out.push_back(palette());
}

// Every picture is painted during this call, and each family appends to the same list.
std::vector<Picture> allPictures() {
    std::vector<Picture> out;
    addGuiPictures(out);
    addOverlayPictures(out);
    addSurfacePictures(out);
    return out;
}

}  // namespace tools
