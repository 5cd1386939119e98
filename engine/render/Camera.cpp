/*
 * Converts between screen pixels, world space and clip space for a perspective camera. The
 * overloads without a Screen forward to the others with the world's current one. Those share
 * frustum() and toNdc(): a pixel becomes -1..1, is scaled by the view's half extents and is then
 * rotated and moved by the transform, while worldToScreenPoint() runs the same steps backwards.
 * The matrices follow the same +z forward convention, so picking and drawing agree.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/Fields.h"

namespace eb {
namespace {

struct Frustum {
    float halfWidth;   // at distance 1
    float halfHeight;
};

Frustum frustum(const Camera& camera, const Screen& screen) {
    // The clamp keeps the tangent positive and finite. At 60 degrees halfHeight is tan(30) =
    // 0.577, and a 1280x720 screen widens that to a halfWidth of about 1.026.
    const float fov = std::clamp(camera.fieldOfView, 1.0f, 179.0f);
    const float halfHeight = std::tan(glm::radians(fov) * 0.5f);
    const float aspect = screen.height > 0 ? static_cast<float>(screen.width) / static_cast<float>(screen.height) : 1.0f;
    return {halfHeight * aspect, halfHeight};
}

// Screen pixels to -1..1 across the view.
glm::vec2 toNdc(glm::vec2 p, const Screen& screen) {
    // A size of zero counts as 1 to avoid a division by zero. On a 1280-pixel width, x = 960 gives
    // 0.5.
    const float w = static_cast<float>(std::max(screen.width, 1)), h = static_cast<float>(std::max(screen.height, 1));
    return {2.0f * p.x / w - 1.0f, 2.0f * p.y / h - 1.0f};
}

bool finite(glm::vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

Camera::Ray Camera::screenPointToRay(glm::vec2 screenPoint) const { return screenPointToRay(screenPoint, world().screen); }

glm::vec3 Camera::screenToWorldPoint(glm::vec2 screenPoint, float d) const {
    return screenToWorldPoint(screenPoint, d, world().screen);
}

glm::vec3 Camera::worldToScreenPoint(glm::vec3 worldPoint) const { return worldToScreenPoint(worldPoint, world().screen); }

Camera::Ray Camera::screenPointToRay(glm::vec2 screenPoint, const Screen& screen) const {
    const glm::quat rotation = transform().rotation();
    const glm::vec3 position = transform().position();
    if (!finite(screenPoint)) {
        // Keyed by the camera's description, so a bad point repeated every frame doesn't flood the
        // log.
        world().log.once(LogLevel::Error, describe("Camera") + ":ray nan", describe("Camera") + ": screen point is not a number; the ray looks straight ahead");
        return {position + rotation * kForward * nearPlane, rotation * kForward};
    }
    const Frustum f = frustum(*this, screen);
    const glm::vec2 ndc = toNdc(screenPoint, screen);
    // With z at 1, multiplying by nearPlane puts the origin exactly on the near plane; the
    // direction needs normalizing because off-centre points are longer than 1.
    const glm::vec3 local{ndc.x * f.halfWidth, ndc.y * f.halfHeight, 1.0f};
    // The ray starts on the near plane, as the view does.
    return {position + rotation * (local * nearPlane), glm::normalize(rotation * local)};
}

glm::vec3 Camera::screenToWorldPoint(glm::vec2 screenPoint, float d, const Screen& screen) const {
    if (!finite(screenPoint) || !std::isfinite(d)) {
        world().log.once(LogLevel::Error, describe("Camera") + ":point nan", describe("Camera") + ": screen point or depth is not a number; using the camera's position");
        return transform().position();
    }
    const Frustum f = frustum(*this, screen);
    const glm::vec2 ndc = toNdc(screenPoint, screen);
    // d is measured along the forward axis, not along the ray, so points at the same d lie on a
    // plane parallel to the screen. A d of 0 gives the camera's position.
    const glm::vec3 local{ndc.x * f.halfWidth * d, ndc.y * f.halfHeight * d, d};
    return transform().position() + transform().rotation() * local;
}

glm::vec3 Camera::worldToScreenPoint(glm::vec3 worldPoint, const Screen& screen) const {
    const glm::vec3 local = glm::inverse(transform().rotation()) * (worldPoint - transform().position());
    const Frustum f = frustum(*this, screen);
    // Points level with the camera have no projection, and dividing by z would blow up.
    if (std::abs(local.z) < 1e-6f) return {0, 0, local.z};
    // Behind the camera z is negative, which mirrors the pixel position, so callers need to check
    // the returned z before using x and y.
    const glm::vec2 ndc{local.x / (local.z * f.halfWidth), local.y / (local.z * f.halfHeight)};
    return {(ndc.x + 1.0f) * 0.5f * static_cast<float>(screen.width), (ndc.y + 1.0f) * 0.5f * static_cast<float>(screen.height),
            local.z};
}

glm::mat4 Camera::viewMatrix() const {
    // Built from position and rotation alone, so the object's scale doesn't reach the view.
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    const float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
    const float n = std::max(nearPlane, 1e-4f);
    // Keeps far beyond near, since equal planes would divide by zero in the projection. With near
    // 0.3 and far 0.1, far becomes 0.3003.
    const float f = std::max(farPlane, n * 1.001f);
    // Camera space has +z forward (left-handed), so the left-handed projection.
    return glm::perspectiveLH_NO(glm::radians(fov), aspect > 0 ? aspect : 1.0f, n, f);
}

Camera* Camera::main(const World& world) {
    Camera* first = nullptr;
    for (Camera* c : world.findAll<Camera>()) {
        // The first camera matching by name or tag wins at once; first is only the fallback after
        // a full search.
        if (c->object().name == "Main Camera" || c->object().tag == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

void Camera::fields(FieldVisitor& f) {
    f.field("fieldOfView", fieldOfView);
    f.field("nearPlane", nearPlane);
    f.field("farPlane", farPlane);
    f.field("depth", depth);
    f.field("clearColour", clearColour);
}

}  // namespace eb
