/*
 * Chooses a shipping size for a picture from a fixed table and averages the drawing down to it.
 * The lookup needs both the name and the drawn size to match, and its 0 x 0 answer for everything
 * else makes the image pass through as drawn. Scaling works on exact fractional areas, so the
 * ratio need not be whole.
 */
#include "content/tools/PictureSizes.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tools {
namespace {

struct Rule {
    std::string_view name;  // a whole name, or a prefix ending in '*'
    int drawnWidth, drawnHeight;  // the rule holds for pictures drawn at this size only
    PictureSize shipped;
};

// Searched from the top, first match wins. The two button rows share a pattern and are told apart
// by the drawn size alone.
constexpr Rule kRules[] = {
    {"button*", 512, 128, {320, 80}},   // text plates
    {"button*", 256, 256, {192, 192}},  // round buttons: flashlight, map, options
    {"concrete", 512, 512, {256, 256}},
    {"dirt", 512, 512, {256, 256}},
    {"menuBackground", 1024, 576, {768, 432}},
    {"wood", 512, 512, {256, 256}},
    {"woodDark", 512, 512, {256, 256}},
    {"flashlightDarkness", 512, 288, {256, 144}},  // a soft ring of dark: nothing finer than 8 px in it
    {"screenEffect", 512, 288, {256, 144}},        // a cloudy red rim, as soft
};

bool matches(std::string_view pattern, std::string_view name) {
    // A name shorter than the prefix yields a shorter substring and so fails to match, while the
    // bare prefix "button" does match "button*".
    if (!pattern.empty() && pattern.back() == '*') return name.substr(0, pattern.size() - 1) == pattern.substr(0, pattern.size() - 1);
    return pattern == name;
}

}  // namespace

PictureSize shippedSize(std::string_view name, int drawnWidth, int drawnHeight) {
    for (const Rule& r : kRules)
        if (matches(r.name, name) && r.drawnWidth == drawnWidth && r.drawnHeight == drawnHeight) return r.shipped;
    return {};
}

eb::Image shippedImage(const Picture& picture) {
    eb::Image drawn = picture.canvas.image();
    const PictureSize size = shippedSize(picture.name, drawn.width, drawn.height);
    // Both sides must shrink; if either would stay equal or grow, the drawing is returned
    // untouched.
    if (size.width <= 0 || size.height <= 0 || size.width >= drawn.width || size.height >= drawn.height) return drawn;
    eb::Image out;
    out.width = size.width;
    out.height = size.height;
    out.rgba.resize(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4);
    const double sx = static_cast<double>(drawn.width) / size.width, sy = static_cast<double>(drawn.height) / size.height;
    // Each shipped pixel is the area-weighted mean of the drawn pixels under it.
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) {
            // The drawn area under this pixel. From 512 to 320 the step is 1.6, so x = 1 covers
            // 1.6 to 3.2: columns 1, 2 and 3 with widths 0.4, 1 and 0.2.
            const double x0 = x * sx, x1 = (x + 1) * sx, y0 = y * sy, y1 = (y + 1) * sy;
            double sum[4] = {0, 0, 0, 0}, weight = 0;
            // The upper bound is rounded up to take in a partly covered row; the check against the
            // height keeps a rounding error from reading past the last one.
            for (int py = static_cast<int>(y0); py < static_cast<int>(std::ceil(y1)) && py < drawn.height; ++py)
                for (int px = static_cast<int>(x0); px < static_cast<int>(std::ceil(x1)) && px < drawn.width; ++px) {
                    const double w = (std::min<double>(px + 1, x1) - std::max<double>(px, x0)) * (std::min<double>(py + 1, y1) - std::max<double>(py, y0));
                    if (w <= 0) continue;
                    const std::uint8_t* p = &drawn.rgba[(static_cast<std::size_t>(py) * static_cast<std::size_t>(drawn.width) + static_cast<std::size_t>(px)) * 4];
                    const double a = p[3] / 255.0;
                    // Colour counts by coverage times alpha, alpha by coverage alone.
                    for (int c = 0; c < 3; ++c) sum[c] += w * a * p[c];
                    sum[3] += w * p[3];
                    weight += w;
                }
            std::uint8_t* o = &out.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size.width) + static_cast<std::size_t>(x)) * 4];
            // Dividing by the summed alpha weight restores the plain colour. An opaque 200 beside
            // a fully transparent 0, equally covered, gives 200 at alpha 128, not a darkened 100.
            // Where all is transparent the colour is set to 0, which avoids dividing by zero.
            const double alpha = weight > 0 ? sum[3] / weight : 0;  // 0..255
            for (int c = 0; c < 3; ++c)
                o[c] = static_cast<std::uint8_t>(std::lround(alpha > 0 ? std::clamp(sum[c] / (weight * alpha / 255.0), 0.0, 255.0) : 0.0));
            o[3] = static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0, 255.0)));
        }
    return out;
}

}  // namespace tools
