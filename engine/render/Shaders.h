#pragma once
// The renderer's shader sources. One body per shader, with a header line for desktop GL 3.3
// core or for GLES 3.0 on phones, so the same source serves both.

#include <string>

namespace eb {

enum class GlslTarget { Desktop, Gles };

enum class ShaderStage { Vertex, Fragment };

enum class ShaderProgram {
    Lit,  // meshes: ambient, spot and point lights, fog, sRGB output
    Gui,  // screen-space pictures and text
    Depth,  // meshes' depth alone, before they are lit
};

inline constexpr int kMaxSpotLights = 4;
inline constexpr int kMaxPointLights = 8;
inline constexpr int kGuiTextures = 8;  // pictures one GUI draw can show

// spots and points: how many lights the lit program adds up (each kept within its maximum).
std::string shaderSource(ShaderProgram program, ShaderStage stage, GlslTarget target, int spots = 0, int points = 0);

}  // namespace eb
