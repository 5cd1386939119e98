#pragma once
// Light from a point in all directions, fading to nothing at its range.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace eb {

class PointLight : public Component {
public:
    glm::vec3 color{1, 1, 1};  // sRGB
    float intensity = 1.0f;
    float range = 10.0f;       // world units

    // The fields a scene file sets (see Fields.h).
    void fields(FieldVisitor& f) override;
    // Joins the renderer's list while it is on (engine/render/RenderScene.h).
    void activeChanged(bool on) override;
};

}  // namespace eb
