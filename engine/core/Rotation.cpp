/*
 * Builds, converts and compares rotations in degrees on top of GLM, which works in radians.
 * Quaternions are normalized before they are measured or converted, and degenerate input gets a
 * fixed answer instead of a division by zero. rotateTowards() combines angleBetween() and slerp().
 */
#include "engine/core/Rotation.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

namespace eb {
namespace {

float wrapDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f;  // fmod of a tiny negative value can round up to 360
    return d;
}

}  // namespace

glm::quat angleAxis(float degrees, glm::vec3 axis) {
    const float len = glm::length(axis);
    if (len <= 0.0f) return glm::quat(1, 0, 0, 0);
    return glm::angleAxis(glm::radians(degrees), axis / len);
}

glm::quat fromEuler(glm::vec3 degrees) {
    return angleAxis(degrees.y, kUp) * angleAxis(degrees.x, kRight) * angleAxis(degrees.z, kForward);
}

// For this order r12 equals -sin(x), which gives x first; y and z follow from terms scaled by
// cos(x). Near x = 90 or 270 degrees those terms vanish, so the other branch is needed.
glm::vec3 toEuler(const glm::quat& q) {
    // R = Ry * Rx * Rz; m[col][row] in GLM.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float r12 = m[2][1];
    const float x = std::asin(std::clamp(-r12, -1.0f, 1.0f));
    float y, z;
    if (std::abs(r12) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {  // looking straight up or down: put the whole turn into y
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

glm::quat lookRotation(glm::vec3 forward, glm::vec3 up) {
    const float len = glm::length(forward);
    if (len < 1e-6f) return glm::quat(1, 0, 0, 0);
    const glm::vec3 f = forward / len;
    glm::vec3 r = glm::cross(up, f);
    // When up is parallel to forward the cross product vanishes, so another axis stands in, chosen
    // so that it is not nearly parallel to f as well.
    if (glm::length(r) < 1e-6f) r = glm::cross(std::abs(f.y) < 0.9f ? kUp : kForward, f);
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

glm::quat slerp(const glm::quat& a, const glm::quat& b, float t) {
    return glm::normalize(glm::slerp(a, b, std::clamp(t, 0.0f, 1.0f)));
}

float angleBetween(const glm::quat& a, const glm::quat& b) {
    // q and -q are the same rotation, hence the abs; the cap keeps rounding from pushing acos
    // outside its domain.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

float angleBetween(glm::vec3 a, glm::vec3 b) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la <= 0 || lb <= 0) return 0;
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)));
}

// With 90 degrees to go and maxDegrees 30, t is 1/3; a larger step stops at the target.
glm::quat rotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    const float angle = angleBetween(from, to);
    if (angle <= 0.0f) return to;
    return slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

}  // namespace eb
