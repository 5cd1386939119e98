/*
 * Paints a map of the level seen from above, with the paths and marks laid over it. Plan
 * triangles, path points and marks are first gathered as ground points, world x and z, with height
 * dropped. draw then picks the area to show, sets up a Canvas for it and paints from the bottom
 * layer up. It changes none of the gathered data, so it can be called again after more has been
 * added.
 */
#include "engine/render/TracePicture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/core/Component.h"
#include "engine/core/StaticGeometry.h"
#include "engine/core/World.h"

namespace eb {
namespace {

constexpr float kMinStep = 0.05f;  // world units between kept path points

// Holds the picture and the mapping from world to pixels. triangle and line take world points,
// while dot, clip and blend work in pixels. All painting ends in blend, which drops pixels outside
// the picture.
class Canvas {
public:
    // One scale serves both axes, so shapes keep their proportions and the longer side gets size
    // pixels: 20 by 10 units at size 800 gives scale 40 and 800 by 400 pixels. The floor of one
    // unit avoids dividing by zero for a single point.
    Canvas(glm::vec2 low, glm::vec2 high, int size) {
        const glm::vec2 extent = glm::max(high - low, glm::vec2(1, 1));
        scale_ = static_cast<float>(size) / std::max(extent.x, extent.y);
        image = Image::filled(std::max(1, static_cast<int>(extent.x * scale_)), std::max(1, static_cast<int>(extent.y * scale_)),
                              {0.06f, 0.06f, 0.08f, 1});
        low_ = low;
    }
    // Image rows run downwards, so y is flipped. With scale 40, height 400 and low at the origin,
    // (5, 2.5) lands on (200, 300).
    glm::vec2 toPixels(glm::vec2 world) const {  // z up the picture
        return {(world.x - low_.x) * scale_, static_cast<float>(image.height) - (world.y - low_.y) * scale_};
    }
    // Mixes by the colour's alpha, which must lie in 0 to 1: white at 0.5 over a channel of 100
    // gives 177.5, stored as 178.
    void blend(int x, int y, glm::vec4 c) {
        if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
        std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
        for (int i = 0; i < 3; ++i)
            p[i] = static_cast<std::uint8_t>(std::lround(p[i] * (1 - c.w) + std::clamp(c[i], 0.0f, 1.0f) * 255 * c.w));
        p[3] = 255;
    }
    void triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 color) {
        a = toPixels(a), b = toPixels(b), c = toPixels(c);
        // Twice the signed area. Dividing the weights by it makes them positive inside for either
        // winding; slivers near zero are dropped before that division.
        const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (std::fabs(area) < 1e-6f) return;
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
        const int x1 = std::min(image.width - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
        const int y1 = std::min(image.height - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                // Tests pixel centres; the third weight is 1 - w0 - w1, hence the check on the
                // sum.
                const glm::vec2 p{x + 0.5f, y + 0.5f};
                const float w0 = ((b.x - p.x) * (c.y - p.y) - (b.y - p.y) * (c.x - p.x)) / area;
                const float w1 = ((c.x - p.x) * (a.y - p.y) - (c.y - p.y) * (a.x - p.x)) / area;
                if (w0 >= 0 && w1 >= 0 && w0 + w1 <= 1) blend(x, y, color);
            }
    }
    void line(glm::vec2 a, glm::vec2 b, glm::vec4 color, float width) {
        a = toPixels(a), b = toPixels(b);
        // Clipping first bounds the number of steps, however far away the ends lie. Discs are then
        // stamped about a pixel apart.
        if (!clip(a, b, width)) return;
        const int steps = std::max(1, static_cast<int>(glm::distance(a, b)));
        for (int i = 0; i <= steps; ++i) dot(a + (b - a) * (static_cast<float>(i) / steps), width * 0.5f, color);
    }
    // Cuts the segment (in pixels) to the picture and a little beyond; false when it misses it.
    bool clip(glm::vec2& a, glm::vec2& b, float pad) const {
        const glm::vec2 lo{-pad, -pad}, hi{static_cast<float>(image.width) + pad, static_cast<float>(image.height) + pad};
        const glm::vec2 d = b - a;
        float t0 = 0, t1 = 1;
        for (int k = 0; k < 2; ++k) {
            if (std::fabs(d[k]) < 1e-9f) {
                if (a[k] < lo[k] || a[k] > hi[k]) return false;
                continue;
            }
            // The fractions of the segment at which it crosses the two borders. For a picture 100
            // wide with pad 2, a run from x = -100 to 300 gives 0.245 and 0.505, cutting it to -2
            // and 102.
            float ta = (lo[k] - a[k]) / d[k], tb = (hi[k] - a[k]) / d[k];
            if (ta > tb) std::swap(ta, tb);
            t0 = std::max(t0, ta), t1 = std::min(t1, tb);
            if (t0 > t1) return false;
        }
        // Both ends are measured from the original start, so it is saved before a is overwritten.
        const glm::vec2 from = a;
        a = from + d * t0, b = from + d * t1;
        return true;
    }
    void dot(glm::vec2 p, float radius, glm::vec4 color) {  // p in pixels
        // Keeps the casts to int in range; written as a negation so that NaN is turned away too.
        if (!(std::fabs(p.x) < 1e6f && std::fabs(p.y) < 1e6f)) return;  // far off the picture
        // The extra 0.25 in the test below rounds small discs out: radius 1 paints the centre and
        // its four neighbours.
        const int r = static_cast<int>(std::ceil(radius));
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                if (dx * dx + dy * dy <= radius * radius + 0.25f) blend(static_cast<int>(p.x) + dx, static_cast<int>(p.y) + dy, color);
    }

    Image image;

private:
    glm::vec2 low_{0, 0};
    float scale_ = 1;
};

}  // namespace

// Takes only enabled, static geometry on active objects. Triangles add to those already held, so a
// second call lays the floors over themselves and their translucent fill grows stronger.
void TracePicture::addPlan(const World& world) {
    std::vector<glm::vec3> triangles;
    for (const auto& object : world.objects()) {
        if (!object->activeInHierarchy()) continue;
        for (const auto& c : object->components())
            if (const auto* geometry = dynamic_cast<const StaticGeometry*>(c.get()); geometry && c->enabled() && geometry->isStaticGeometry())
                geometry->appendWorldTriangles(triangles);
    }
    addPlanTriangles(triangles);
}

void TracePicture::addPlanTriangles(const std::vector<glm::vec3>& t) {
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const glm::vec3 n = glm::cross(t[i + 1] - t[i], t[i + 2] - t[i]);
        const float len = glm::length(n);
        if (len < 1e-9f) continue;
        // Above 0.5 the face is tilted less than 60 degrees from level. The absolute value makes
        // winding irrelevant, so undersides count as well.
        if (std::fabs(n.y) / len > 0.5f) {  // floors, stairs and tops: seen from above
            for (int k = 0; k < 3; ++k) floors_.push_back({t[i + k].x, t[i + k].z});
        } else {  // walls: their outline on the ground
            // Seen from above an upright triangle collapses to a line, so its longest ground side
            // is kept. Corners (0,0,0), (4,0,0), (4,3,0) give the line from (0,0) to (4,0).
            glm::vec2 lo{t[i].x, t[i].z}, hi = lo;
            float best = -1;
            for (int a = 0; a < 3; ++a)
                for (int b = a + 1; b < 3; ++b) {
                    const glm::vec2 pa{t[i + a].x, t[i + a].z}, pb{t[i + b].x, t[i + b].z};
                    if (const float d = glm::distance(pa, pb); d > best) best = d, lo = pa, hi = pb;
                }
            walls_.push_back(lo);
            walls_.push_back(hi);
        }
    }
}

// The returned index is what pathPoint expects.
int TracePicture::addPath(std::string name, glm::vec4 color) {
    paths_.push_back({std::move(name), color, {}});
    return static_cast<int>(paths_.size()) - 1;
}

void TracePicture::pathPoint(int path, glm::vec3 position) {
    if (path < 0 || path >= static_cast<int>(paths_.size()) || !std::isfinite(position.x) || !std::isfinite(position.z)) return;
    auto& points = paths_[static_cast<std::size_t>(path)].points;
    const glm::vec2 p{position.x, position.z};
    // Distance is taken from the last kept point, so slow movement is not lost: in steps of 0.02,
    // those at 0.02 and 0.04 are skipped and 0.06 is kept.
    if (points.empty() || glm::distance(points.back(), p) >= kMinStep) points.push_back(p);
}

void TracePicture::mark(glm::vec4 color, glm::vec3 position) {
    // A non-finite position would spoil the bounds worked out in draw.
    if (std::isfinite(position.x) && std::isfinite(position.z)) marks_.push_back({color, {position.x, position.z}});
}

Image TracePicture::draw(int size) const {
    glm::vec2 low{std::numeric_limits<float>::max()}, high{std::numeric_limits<float>::lowest()};
    auto grow = [&](glm::vec2 p) { low = glm::min(low, p), high = glm::max(high, p); };
    for (const glm::vec2& p : floors_) grow(p);
    for (const glm::vec2& p : walls_) grow(p);
    // With a plan the view fits the plan: one path that runs far off it (a body that falls out
    // of the level) would otherwise shrink the whole house to a few pixels.
    if (floors_.empty() && walls_.empty()) {
        for (const Path& path : paths_)
            for (const glm::vec2& p : path.points) grow(p);
        for (const Mark& m : marks_) grow(m.at);
    }
    // The bounds start inside out, so this still holds when nothing was gathered; a box at the
    // origin then gives a blank picture.
    if (low.x > high.x) low = high = {0, 0};
    if (focus_ >= 0 && focus_ < static_cast<int>(paths_.size()) && !paths_[static_cast<std::size_t>(focus_)].points.empty()) {
        constexpr float kAround = 6;  // metres of the plan shown around what was focused on
        glm::vec2 fLow{std::numeric_limits<float>::max()}, fHigh{std::numeric_limits<float>::lowest()};
        auto take = [&](glm::vec2 p) { fLow = glm::min(fLow, p), fHigh = glm::max(fHigh, p); };
        for (const glm::vec2& p : paths_[static_cast<std::size_t>(focus_)].points) take(p);
        for (const Mark& m : marks_) take(m.at);
        // Narrows the view to the focused path and all marks, but not past the plan. With a plan
        // from 0 to 40 and points from 10 to 12, x runs from 4 to 18.
        low = glm::max(low, fLow - kAround);
        high = glm::min(high, fHigh + kAround);
        // Points at 60 to 62 beside that plan would give 54 to 40, an inverted box, so the plan's
        // limits are dropped and 54 to 68 is shown.
        if (low.x > high.x || low.y > high.y) low = fLow - kAround, high = fHigh + kAround;  // walked off the plan
    }
    // Four percent on each side keeps outer walls off the border: 20 by 10 units grows to 21.6 by
    // 10.8.
    const glm::vec2 margin = glm::max(high - low, glm::vec2(1, 1)) * 0.04f;
    Canvas canvas(low - margin, high + margin, std::max(16, size));

    // Later layers cover earlier ones, so floors come first, then walls, paths and marks.
    for (std::size_t i = 0; i + 2 < floors_.size(); i += 3) canvas.triangle(floors_[i], floors_[i + 1], floors_[i + 2], {0.3f, 0.3f, 0.34f, 0.5f});
    for (std::size_t i = 0; i + 1 < walls_.size(); i += 2) canvas.line(walls_[i], walls_[i + 1], {0.85f, 0.85f, 0.8f, 1}, 2);
    for (const Path& path : paths_) {
        for (std::size_t i = 1; i < path.points.size(); ++i) canvas.line(path.points[i - 1], path.points[i], path.color, 2);
        // Also makes a path with a single point visible, since it has no segments.
        if (!path.points.empty()) canvas.dot(canvas.toPixels(path.points.front()), 4, path.color);  // where it began
    }
    for (const Mark& m : marks_) {
        // The larger black disc leaves a ring about two pixels wide, so a mark stands out on a
        // path of its own colour.
        canvas.dot(canvas.toPixels(m.at), 7, {0, 0, 0, 1});
        canvas.dot(canvas.toPixels(m.at), 5, m.color);
    }
    return canvas.image;
}

}  // namespace eb
