#pragma once
// The view into the scene: a perspective camera on its object, looking along the object's +z.
// Its math needs no window, so a tap can cast a ray through the screen in headless runs too.
// Screen points are pixels with the origin at the lower-left corner, as touches are.

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"

namespace eb {

struct Screen;

class Camera : public Component {
public:
    float fieldOfView = 60.0f;   // vertical, degrees
    float nearPlane = 0.3f;      // world units
    float farPlane = 1000.0f;
    float depth = 0;             // cameras draw in order of depth, lowest first
    bool clearColour = true;     // false: draw over what earlier cameras drew (depth is cleared)

    struct Ray {
        glm::vec3 origin{0, 0, 0};
        glm::vec3 direction{0, 0, 1};  // unit length
    };

    // Screen to world, for the world's current screen size
    Ray screenPointToRay(glm::vec2 screenPoint) const;
    // The world point at distance `depth` in front of the camera (along its forward axis) that
    // appears at the screen point; depth = nearPlane gives a point on the near plane.
    glm::vec3 screenToWorldPoint(glm::vec2 screenPoint, float depth) const;
    // World to screen: pixels, and z the distance in front of the camera (negative behind it).
    glm::vec3 worldToScreenPoint(glm::vec3 worldPoint) const;

    // The same for any screen size
    Ray screenPointToRay(glm::vec2 screenPoint, const Screen& screen) const;
    glm::vec3 screenToWorldPoint(glm::vec2 screenPoint, float depth, const Screen& screen) const;
    glm::vec3 worldToScreenPoint(glm::vec3 worldPoint, const Screen& screen) const;

    // Matrices (the renderer's)
    glm::mat4 viewMatrix() const;                     // world to camera space, +z forward
    glm::mat4 projectionMatrix(float aspect) const;   // camera space to clip space

    // The main camera: the shown camera on the object named "Main Camera" or tagged
    // "MainCamera", else the first shown camera; null when there is none.
    static Camera* main(const World& world);

    // The fields a scene file sets (see Fields.h).
    void fields(FieldVisitor& f) override;
};

}  // namespace eb
