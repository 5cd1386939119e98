#pragma once
// How a surface looks: a colour times its main texture. Both may change while the game runs
// (a scare swaps a hatch's picture); the renderer reads them every frame.

#include <string>

#include <glm/vec4.hpp>

namespace eb {

struct Material {
    glm::vec4 color{1, 1, 1, 1};   // sRGB as authored; alpha is unused by opaque surfaces
    std::string mainTexture;       // content name of the picture; empty: the colour alone
    float smoothness = 0.2f;       // 0 matte to 1 glossy: the size and strength of highlights
    // Units of the world per repeat of the picture, laid on each face along its own plane, so
    // walls and floors of any size keep one grain; 0: the mesh's own texture coordinates.
    float worldTiling = 0;
};

}  // namespace eb
