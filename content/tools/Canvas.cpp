/*
 * Paints on a grid of float colours and turns the result into an 8-bit image. Shapes are functions
 * giving the signed distance in pixels from a point to an edge, negative inside; shape() samples
 * them at pixel centres and turns 0.5 - distance into coverage, which gives edges one pixel of
 * softness. blend() then lays the colour over what is there, so the order of calls is the order of
 * layers. The noise functions depend only on their arguments, so a picture comes out the same for
 * the same seeds.
 */
#include "content/tools/Canvas.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace tools {

Canvas::Canvas(int width, int height, Colour fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height), fill) {}

// Positions off the canvas are ignored, so callers may paint past the border.
void Canvas::blend(int x, int y, Colour c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const float a = std::clamp(c.w * coverage, 0.0f, 1.0f);
    if (a <= 0) return;
    Colour& d = at(x, y);
    const float outA = a + d.w * (1 - a);
    if (outA <= 0) return;
    // Colours are stored without alpha multiplied in, hence the division. On a fully transparent
    // pixel the result is exactly c, so soft edges pick up no tint from the hidden colour beneath.
    for (int i = 0; i < 3; ++i) d[i] = (c[i] * a + d[i] * d.w * (1 - a)) / outA;
    d.w = outA;
}

void Canvas::shape(const std::function<float(glm::vec2)>& distance, const std::function<Colour(glm::vec2)>& colour) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            const float coverage = std::clamp(0.5f - distance(p), 0.0f, 1.0f);
            // The colour function is called only for pixels the shape touches.
            if (coverage > 0) blend(x, y, colour(p), coverage);
        }
}

void Canvas::shape(const std::function<float(glm::vec2)>& distance, Colour colour) {
    shape(distance, [colour](glm::vec2) { return colour; });
}

// The callback gets the pixel itself: what it writes replaces the old value without blending, and
// is not clamped before image().
void Canvas::each(const std::function<void(glm::vec2, Colour&)>& paint) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) paint({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}, at(x, y));
}

eb::Image Canvas::image() const {
    eb::Image out;
    out.width = width_;
    out.height = height_;
    out.rgba.resize(pixels_.size() * 4);
    // Clamping comes before rounding so out-of-range values cannot wrap in a byte; 0.5 becomes
    // 128.
    for (std::size_t i = 0; i < pixels_.size(); ++i)
        for (int c = 0; c < 4; ++c)
            out.rgba[i * 4 + static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(std::lround(std::clamp(pixels_[i][c], 0.0f, 1.0f) * 255));
    return out;
}

float roundedBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius) {
    // The box is shrunk by the radius and the radius taken off the distance again, which rounds
    // the corners. With half (10, 5) and radius 2, a point 13 right of the centre has q = (5, -3)
    // and distance 5 - 2 = 3.
    const glm::vec2 q = glm::abs(p - centre) - half + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float circle(glm::vec2 p, glm::vec2 centre, float radius) { return glm::length(p - centre) - radius; }

float segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float thickness) {
    const glm::vec2 pa = p - a, ba = b - a;
    // Clamping h to the ends gives round caps. The floor of 1e-6 avoids dividing by zero when a
    // equals b, which then draws a disc.
    const float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - thickness / 2;
}

// Exact only for equal radii. With radii (20, 10), a point 30 along the long axis gives 5 where
// the true distance is 10, so edges are softer there. Neither radius may be zero.
float ellipse(glm::vec2 p, glm::vec2 centre, glm::vec2 radii) {
    const glm::vec2 q = (p - centre) / radii;
    const float k = glm::length(q);
    return (k - 1) * std::min(radii.x, radii.y);
}

// Needs at least one point; the winding direction does not matter. Distances stay squared until
// the end to save a root per edge.
float polygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float sign = 1;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const glm::vec2 e = v[j] - v[i], w = p - v[i];
        const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // One comparison includes equality and the other does not, so a corner level with p is not
        // counted for both its edges. Each crossing flips the sign, which ends negative inside.
        const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

glm::vec2 rotate(glm::vec2 p, glm::vec2 centre, float radians) {
    const glm::vec2 q = p - centre;
    const float c = std::cos(radians), s = std::sin(radians);
    // A positive angle turns +x towards +y, clockwise on screen with y down.
    return centre + glm::vec2(c * q.x - s * q.y, s * q.x + c * q.y);
}

float smoothstep(float edge0, float edge1, float x) {
    // edge0 may be the larger, giving a falling ramp: edges 10 and 0 at x = 2 give t = 0.8. Equal
    // edges would divide by zero.
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

float hash01(std::uint32_t a, std::uint32_t b, std::uint32_t seed) {
    std::uint32_t h = a * 374761393u + b * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // The low 24 bits fit a float exactly, so both 0 and 1 can occur.
    return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff);
}

float tileNoise(glm::vec2 p, int periodX, int periodY, std::uint32_t seed) {
    const float fx = std::floor(p.x), fy = std::floor(p.y);
    const float tx = p.x - fx, ty = p.y - fy;
    // The second remainder brings negative cells into range: -1 with period 4 becomes 3. Periods
    // must be at least 1.
    auto wrap = [](float v, int period) { return static_cast<std::uint32_t>(((static_cast<int>(v) % period) + period) % period); };
    const std::uint32_t x0 = wrap(fx, periodX), x1 = wrap(fx + 1, periodX), y0 = wrap(fy, periodY), y1 = wrap(fy + 1, periodY);
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const float a = hash01(x0, y0, seed), b = hash01(x1, y0, seed), c = hash01(x0, y1, seed), d = hash01(x1, y1, seed);
    return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

// Periods double along with p, so every octave still repeats over the first period. Dividing by
// the summed weights (0.875 for three octaves) keeps the result in 0..1; octaves must be at least
// 1.
float tileFbm(glm::vec2 p, int periodX, int periodY, int octaves, std::uint32_t seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * tileNoise(p, periodX, periodY, seed + static_cast<std::uint32_t>(o) * 101u);
        norm += amp;
        p *= 2;
        periodX *= 2;
        periodY *= 2;
        amp *= 0.5f;
    }
    return sum / norm;
}

Colour mix(Colour a, Colour b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// r, g and b run from 0 to 255, but a is already 0..1.
Colour rgb(int r, int g, int b, float a) {
    return {static_cast<float>(r) / 255, static_cast<float>(g) / 255, static_cast<float>(b) / 255, a};
}

}  // namespace tools
