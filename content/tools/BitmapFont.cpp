/*
 * Draws short labels into a canvas from a built-in table of dot patterns, with no font file.
 * drawText centres the text by its measured width, turns each lit dot into a point in pixels, then
 * treats those points as one merged shape and paints the pixels near it by their distance to the
 * nearest dot. Measuring and drawing share the same pitch of six dots per character, so a change
 * to the spacing must be made in both textWidth and drawText.
 */
#include "content/tools/BitmapFont.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace tools {
namespace {

// The rows run from top to bottom and the columns from left to right, with '#' for a lit dot.
struct Glyph {
    char c;
    std::array<const char*, 7> rows;
};

// Each row needs at least five characters, since drawText reads columns 0 to 4 without checking
// the length. Letters must be entered as capitals: glyph() raises its argument before comparing,
// so a lower-case entry would never be found.
constexpr Glyph kGlyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'/', {"....#", "....#", "...#.", "..#..", ".#...", "#....", "#...."}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {',', {".....", ".....", ".....", ".....", ".##..", "..#..", ".#..."}},
    {'-', {".....", ".....", ".....", ".###.", ".....", ".....", "....."}},
    {'\'', {"..#..", "..#..", ".#...", ".....", ".....", ".....", "....."}},
};

const Glyph* glyph(char c) {
    // The cast matters where char is signed: toupper is undefined for negative values other than
    // EOF.
    const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const Glyph& g : kGlyphs)
        if (g.c == up) return &g;
    // A space takes this path too, as it has no entry in the table.
    return nullptr;
}

}  // namespace

// A character takes five dots plus one of gap, and the gap after the last one is dropped. Two
// characters at cell 8 give (2 * 6 - 1) * 8 = 88 pixels. Empty text is answered first, because the
// formula would give -cell. Length is counted in bytes, so a multi-byte character takes several
// places.
float textWidth(std::string_view text, float cell) {
    if (text.empty()) return 0;
    return (static_cast<float>(text.size()) * 6 - 1) * cell;
}

void drawText(Canvas& canvas, std::string_view text, glm::vec2 centre, const TextStyle& style) {
    const float cell = style.cell;
    // The top left corner of the text. Two characters at cell 8 centred on (100, 50) measure 88 x
    // 56, so it is (56, 22).
    const glm::vec2 origin = centre - glm::vec2(textWidth(text, cell), 7 * cell) / 2.0f;
    // The dots that are lit, as boxes in pixels.
    std::vector<glm::vec2> dots;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Glyph* g = glyph(text[i]);
        // The index still advances, so a skipped character leaves a blank of full width.
        if (!g) continue;
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col)
                if (g->rows[static_cast<std::size_t>(row)][col] == '#')
                    dots.push_back(origin + glm::vec2((static_cast<float>(i) * 6 + static_cast<float>(col) + 0.5f) * cell,
                                                      (static_cast<float>(row) + 0.5f) * cell));
    }
    // Text with nothing lit leaves the canvas untouched.
    if (dots.empty()) return;
    // Signed distance in pixels from p to the nearest dot, with each dot grown by `grow`. A dot
    // reaches 0.75 pixels past its cell, which makes neighbours overlap. Dots further than two
    // cells plus `grow` along either axis are passed over to save time; at cell 8 a box reaches
    // only 4.75 + grow, well inside the limit of 16 + grow. If none is near, the huge start value
    // stays and gives no coverage.
    auto distance = [&](glm::vec2 p, float grow) {
        float d = 1e9f;
        for (const glm::vec2& c : dots)
            if (std::abs(p.x - c.x) < cell * 2 + grow && std::abs(p.y - c.y) < cell * 2 + grow)
                d = std::min(d, roundedBox(p, c, glm::vec2(cell * 0.5f + 0.75f + grow), cell * 0.12f + grow));  // dots overlap: no seams
        return d;
    };
    // Only the pixels near the text are visited.
    const int x0 = std::max(0, static_cast<int>(origin.x - style.outlineWidth - 2));
    const int x1 = std::min(canvas.width(), static_cast<int>(origin.x + textWidth(text, cell) + style.outlineWidth + 2));
    const int y0 = std::max(0, static_cast<int>(origin.y - style.outlineWidth - 2));
    const int y1 = std::min(canvas.height(), static_cast<int>(origin.y + 7 * cell + style.outlineWidth + 2));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // The outline is a filled, fatter copy of the letters, so it must be blended before
            // the letter colour or it would cover it. Wear is not applied to it, so worn places
            // show the outline colour.
            if (style.outline.w > 0 && style.outlineWidth > 0) {
                const float d = distance(p, style.outlineWidth);
                canvas.blend(x, y, style.outline, std::clamp(0.5f - d, 0.0f, 1.0f));
            }
            float d = distance(p, 0);
            if (style.wear > 0) {
                // The noise is sampled at canvas positions, so the same letter wears differently
                // in different places. One noise step is 0.7 of a cell, which keeps the patches
                // about as large as a dot.
                const float worn = tileFbm(p / (cell * 0.7f), 4096, 3, style.seed);
                // Only noise above the threshold eats into the paint. With wear 1 the threshold is
                // 0.4, so noise of 0.6 at cell 8 adds 0.2 * 8 * 3 = 4.8 pixels, enough to bring
                // the middle of a dot from -4.75 to just outside the edge.
                d += std::max(0.0f, worn - (1 - style.wear * 0.6f)) * cell * 3;
            }
            canvas.blend(x, y, style.colour, std::clamp(0.5f - d, 0.0f, 1.0f));
        }
}

}  // namespace tools
