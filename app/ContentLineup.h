#pragma once
// The content the build made (sounds, pictures, figures) in the app: where the app reads it,
// and scenes that show it to look it over by eye (with --scene and --screenshot): "Figures",
// every figure in a dark room under a flashlight, assembled from its parts at their pivots;
// and "Pictures", the on-screen controls and labels over the surfaces.

namespace eb {
class World;
}

namespace app {

inline constexpr const char* kFiguresScene = "Figures";
inline constexpr const char* kPicturesScene = "Pictures";

// The content folder beside the executable (an installed game) or one up (the build tree)
// becomes the content root; without either the build tree's own stays. Call once, first.
void useContentBesideExecutable();

void registerContentLineup(eb::World& world);

}  // namespace app
