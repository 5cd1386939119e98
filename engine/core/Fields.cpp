#include "engine/core/Fields.h"

#include <cmath>
#include <cstdio>

namespace eb {

namespace {

std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

}  // namespace

bool Limits::allows(double value) const {
    if (std::isnan(value)) return !finite;
    if (finite && !std::isfinite(value)) return false;
    // The ends as the float fields hold them: 0.01 in a scene is 0.01f, and meets "0.01 or more".
    const double lo = static_cast<float>(min), hi = static_cast<float>(max);
    if (aboveMin ? !(value > lo) : value < lo) return false;
    return value <= hi;
}

std::string Limits::text() const {
    const bool low = std::isfinite(min), high = std::isfinite(max);
    if (low && high) return aboveMin ? "above " + number(min) + " and at most " + number(max) : "from " + number(min) + " to " + number(max);
    if (low) return aboveMin ? "above " + number(min) : number(min) + " or more";
    if (high) return number(max) + " or less";
    return finite ? "a finite number" : "any number";
}

}  // namespace eb
