#pragma once
// Scenes that show the content the build made, to look it over by eye (with --scene and
// --screenshot): "Figures", every figure in a dark room under a flashlight, assembled from its
// parts at their pivots; and "Pictures", the on-screen controls and labels over the surfaces.

namespace eb {
class World;
}

namespace app {

inline constexpr const char* kFiguresScene = "Figures";
inline constexpr const char* kPicturesScene = "Pictures";

void registerContentLineup(eb::World& world);

}  // namespace app
