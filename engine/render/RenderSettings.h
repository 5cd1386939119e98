#pragma once
// The scene's look that is not on any object: the dim ambient light, the distance fog and its
// switch, the colour behind everything. Game code switches the fog headless too; every scene
// starts with these defaults again.

#include <glm/vec3.hpp>

#include "engine/core/WorldSystem.h"

namespace eb {

class RenderSettings : public WorldSystem {
public:
    using WorldSystem::WorldSystem;

    bool fog = true;
    glm::vec3 fogColor{0.05f, 0.055f, 0.07f};   // sRGB
    float fogDensity = 0.08f;                   // per world unit; exp-squared falloff
    glm::vec3 ambientColor{0.07f, 0.07f, 0.09f}; // sRGB; the house is dark
    glm::vec3 backgroundColor{0.01f, 0.01f, 0.015f};

    void restoreDefaults();
    void sceneUnloading() override { restoreDefaults(); }
};

}  // namespace eb
