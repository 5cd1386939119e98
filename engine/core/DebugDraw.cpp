#include "engine/core/DebugDraw.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace eb {
namespace {

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void DebugDraw::setEnabled(bool on) {
    enabled_ = on;
    if (!on) lines_.clear();
}

void DebugDraw::add(glm::vec4 color, glm::vec3 start, glm::vec3 end, float lifetime) {
    // A line through a point that is not a number would draw across the whole screen.
    if (!finite(start) || !finite(end)) return;
    if (lines_.size() >= kMaxLines) {
        if (!warnedFull_) world_.log.warning("debug draw holds " + std::to_string(kMaxLines) + " lines; more are dropped");
        warnedFull_ = true;
        return;
    }
    const double keep = std::isfinite(lifetime) ? std::max(0.0f, lifetime) : 0.0;
    lines_.push_back({start, end, color, world_.time.unscaledTime + keep});
}

void DebugDraw::afterFrame(float) {
    // A line added last frame with no lifetime has been drawn once: it goes now.
    const double now = world_.time.unscaledTime;
    std::erase_if(lines_, [now](const Line& l) { return l.until < now; });
    if (lines_.size() < kMaxLines) warnedFull_ = false;
}

}  // namespace eb
