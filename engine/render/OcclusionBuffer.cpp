#include "engine/render/OcclusionBuffer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/vec4.hpp>

namespace eb {

namespace {

constexpr float kFar = std::numeric_limits<float>::infinity();

}  // namespace

bool outsideView(const glm::mat4& clip, glm::vec3 low, glm::vec3 high) {
    int beyond[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        const glm::vec4 c = clip * glm::vec4(i & 1 ? high.x : low.x, i & 2 ? high.y : low.y, i & 4 ? high.z : low.z, 1);
        beyond[0] += c.x < -c.w;
        beyond[1] += c.x > c.w;
        beyond[2] += c.y < -c.w;
        beyond[3] += c.y > c.w;
        beyond[4] += c.z < -c.w;
        beyond[5] += c.z > c.w;
    }
    for (int n : beyond)
        if (n == 8) return true;
    return false;
}

void OcclusionBuffer::begin(const glm::mat4& viewProjection) {
    viewProjection_ = viewProjection;
    depth_.assign(static_cast<std::size_t>(kWidth) * kHeight, kFar);
    occluders_ = 0;
}

void OcclusionBuffer::addBox(const glm::mat4& model) {
    const glm::mat4 clip = viewProjection_ * model;
    glm::vec4 c[8];
    for (int i = 0; i < 8; ++i) c[i] = clip * glm::vec4(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f, 1);
    // A closed box: every face may be drawn, the nearest depth wins, whichever way it faces.
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    for (const auto& f : kFaces) {
        const glm::vec4 face[4] = {c[f[0]], c[f[1]], c[f[2]], c[f[3]]};
        face4(face);
    }
    ++occluders_;
}

// Whole faces rather than triangles: a pixel on a face's diagonal is covered by neither half.
void OcclusionBuffer::face4(const glm::vec4* in) {
    // Cut at the near plane (w = kNear): what lies behind the eye projects nowhere.
    glm::vec4 kept[5];
    int n = 0;
    for (int i = 0; i < 4; ++i) {
        const glm::vec4& p = in[i];
        const glm::vec4& q = in[(i + 1) % 4];
        const bool pIn = p.w >= kNear, qIn = q.w >= kNear;
        if (pIn) kept[n++] = p;
        if (pIn != qIn) kept[n++] = glm::mix(p, q, (kNear - p.w) / (q.w - p.w));
    }
    if (n < 3) return;
    glm::vec3 screen[5];
    for (int i = 0; i < n; ++i) {
        const glm::vec4& p = kept[i];
        screen[i] = {(p.x / p.w * 0.5f + 0.5f) * kWidth, (p.y / p.w * 0.5f + 0.5f) * kHeight, p.w};
    }
    fill(screen, n);
}

void OcclusionBuffer::fill(const glm::vec3* corners, int count) {
    float area = 0, farthest = 0;
    float lowX = kFar, lowY = kFar, highX = -kFar, highY = -kFar;
    for (int i = 0; i < count; ++i) {
        const glm::vec3& p = corners[i];
        const glm::vec3& q = corners[(i + 1) % count];
        area += p.x * q.y - q.x * p.y;
        farthest = std::max(farthest, p.z);
        lowX = std::min(lowX, p.x);
        lowY = std::min(lowY, p.y);
        highX = std::max(highX, p.x);
        highY = std::max(highY, p.y);
    }
    if (std::abs(area) < 1e-6f || !std::isfinite(area)) return;
    const float turn = area > 0 ? 1.0f : -1.0f;
    // Over a flat face 1/w runs linearly across the screen: its plane through three corners
    // gives the farthest depth within a pixel at one of the pixel's corners.
    const glm::vec3 p0{corners[0].x, corners[0].y, 1 / corners[0].z};
    const glm::vec3 p1{corners[1].x, corners[1].y, 1 / corners[1].z};
    const glm::vec3 p2{corners[2].x, corners[2].y, 1 / corners[2].z};
    const glm::vec3 e1 = p1 - p0, e2 = p2 - p0;
    const glm::vec3 normal{e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x};
    const bool flat = std::abs(normal.z) > 1e-4f;  // else the face's own farthest corner
    auto inverseDepth = [&](float x, float y) { return p0.z - (normal.x * (x - p0.x) + normal.y * (y - p0.y)) / normal.z; };
    const int x0 = std::max(0, static_cast<int>(std::ceil(lowX))), x1 = std::min(kWidth, static_cast<int>(std::floor(highX)));
    const int y0 = std::max(0, static_cast<int>(std::ceil(lowY))), y1 = std::min(kHeight, static_cast<int>(std::floor(highY)));
    if (x1 - x0 < 1 || y1 - y0 < 1) return;  // covers no pixel whole
    // Which pixel corners lie inside; a pixel is covered whole when its four corners are.
    const int stride = x1 - x0 + 1;
    inside_.assign(static_cast<std::size_t>(stride) * static_cast<std::size_t>(y1 - y0 + 1), 1);
    inverse_.resize(inside_.size());
    // Edge by edge along each row, so the compiler can test many corners at once; the sums
    // are the same as corner by corner, to the bit.
    for (int i = 0; i < count; ++i) {
        const glm::vec3& p = corners[i];
        const glm::vec3& q = corners[(i + 1) % count];
        const float dx = q.x - p.x, dy = q.y - p.y;
        for (int y = y0; y <= y1; ++y) {
            const float across = dx * (static_cast<float>(y) - p.y);
            unsigned char* row = inside_.data() + static_cast<std::size_t>((y - y0) * stride);
            for (int x = x0; x <= x1; ++x)
                row[x - x0] &= static_cast<unsigned char>(turn * (across - dy * (static_cast<float>(x) - p.x)) >= 0);
        }
    }
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const auto k = static_cast<std::size_t>((y - y0) * stride + (x - x0));
            if (inside_[k]) inverse_[k] = flat ? inverseDepth(static_cast<float>(x), static_cast<float>(y)) : 1 / farthest;
        }
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::size_t k = static_cast<std::size_t>((y - y0) * stride + (x - x0));
            if (!inside_[k] || !inside_[k + 1] || !inside_[k + static_cast<std::size_t>(stride)] ||
                !inside_[k + static_cast<std::size_t>(stride) + 1])
                continue;
            const std::size_t below = k + static_cast<std::size_t>(stride);
            const float nearestInverse = std::min({inverse_[k], inverse_[k + 1], inverse_[below], inverse_[below + 1]});
            // Never nearer than the face's own corners allow, whatever rounding says.
            const float far = nearestInverse > 0 ? std::min(1.001f / nearestInverse, farthest) : farthest;
            float& d = depth_[static_cast<std::size_t>(y * kWidth + x)];
            d = std::min(d, far);
        }
}

bool OcclusionBuffer::hidden(const glm::mat4& model, glm::vec3 low, glm::vec3 high) const {
    if (occluders_ == 0) return false;
    return hiddenPart(viewProjection_ * model, model, low, high, kSplits);
}

// Big bounds seldom lie behind the walls whole at their nearest depth: a floor slab above the
// ceiling reaches from over the eye to the far end of the house. Cut in halves along their
// longest side, each half is tested on its own, and a half outside the view shows nothing.
bool OcclusionBuffer::hiddenPart(const glm::mat4& clip, const glm::mat4& model, glm::vec3 low, glm::vec3 high, int splits) const {
    if (outsideView(clip, low, high)) return true;
    float nearest = kFar, lowX = kFar, lowY = kFar, highX = -kFar, highY = -kFar;
    bool reachesEye = false;
    for (int i = 0; i < 8; ++i) {
        const glm::vec4 p = clip * glm::vec4(i & 1 ? high.x : low.x, i & 2 ? high.y : low.y, i & 4 ? high.z : low.z, 1);
        if (!(p.w >= kNear)) {
            reachesEye = true;
            continue;
        }
        nearest = std::min(nearest, p.w);
        const float x = (p.x / p.w * 0.5f + 0.5f) * kWidth, y = (p.y / p.w * 0.5f + 0.5f) * kHeight;
        lowX = std::min(lowX, x);
        lowY = std::min(lowY, y);
        highX = std::max(highX, x);
        highY = std::max(highY, y);
    }
    if (!reachesEye && behind(lowX, lowY, highX, highY, nearest)) return true;
    if (splits == 0) return false;
    const glm::vec3 size = (high - low) * glm::vec3(glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                                    glm::length(glm::vec3(model[2])));
    const int axis = size.x >= size.y && size.x >= size.z ? 0 : size.y >= size.z ? 1 : 2;
    glm::vec3 middleHigh = high, middleLow = low;
    middleHigh[axis] = middleLow[axis] = (low[axis] + high[axis]) * 0.5f;
    return hiddenPart(clip, model, low, middleHigh, splits - 1) && hiddenPart(clip, model, middleLow, high, splits - 1);
}

// Every pixel the rectangle touches, even in part, lies behind what was drawn there.
bool OcclusionBuffer::behind(float lowX, float lowY, float highX, float highY, float nearest) const {
    const int x0 = std::max(0, static_cast<int>(std::floor(lowX))), x1 = std::min(kWidth, static_cast<int>(std::ceil(highX)));
    const int y0 = std::max(0, static_cast<int>(std::floor(lowY))), y1 = std::min(kHeight, static_cast<int>(std::ceil(highY)));
    if (x1 <= x0 || y1 <= y0) return false;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (!(depth_[static_cast<std::size_t>(y * kWidth + x)] < nearest)) return false;
    return true;
}

}  // namespace eb
