#pragma once
// A cone of light from its object along the object's +z, moving and turning with it: the
// flashlight. Switch it with setEnabled or by showing and hiding its object.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace eb {

class SpotLight : public Component {
public:
    glm::vec3 color{1.0f, 0.95f, 0.85f};  // sRGB; a warm bulb
    float intensity = 2.0f;
    float range = 20.0f;        // world units; no light beyond
    float spotAngle = 50.0f;    // degrees across the whole cone
    float innerFraction = 0.7f; // of the cone at full strength; the rest fades to the edge

    // The fields a scene file sets (see Fields.h).
    void fields(FieldVisitor& f) override;
    // Joins the renderer's list while it is on (engine/render/RenderScene.h).
    void activeChanged(bool on) override;
};

}  // namespace eb
