#pragma once
// The content the build made (sounds, pictures, figures) in the app: where the app reads it,
// and scenes that show it to look it over by eye (with --scene and --screenshot): "Figures",
// every figure in a dark room under a flashlight, assembled from its parts at their pivots;
// and "Pictures", the on-screen controls and labels over the surfaces. And one asset alone
// ("eightbooks --audition NAME"): the scene "Audition" plays the sound of that content name
// again and again, shows the picture at its own size (or as large as fits) on grey, and turns
// the figure under the flashlight, whichever of the three exist, overrides included.

#include <string>

namespace eb {
class Log;
class World;
}

namespace app {

inline constexpr const char* kFiguresScene = "Figures";
inline constexpr const char* kPicturesScene = "Pictures";
inline constexpr const char* kAuditionScene = "Audition";

// The content folder beside the executable (an installed game) or one up (the build tree)
// becomes the content root; without either the build tree's own stays. Call once, first.
void useContentBesideExecutable();

void registerContentLineup(eb::World& world);

// The override folder: the one asked for ("none" for none), else "overrides" in homeFolder
// (at a desktop the settings folder, the user's when none is given; on a phone the folder of
// app/PhoneFiles.h). Used only when it is a folder; said once then, so that files which take
// over are seen. A default folder that is not there is no fault; one asked for is.
void useOverrideFolder(const std::string& asked, const std::string& homeFolder, eb::Log& log);

// Registers the audition of `name`; what it holds ("sound", "picture and figure"), or empty,
// with no scene registered, when no asset has that name.
std::string registerAudition(eb::World& world, const std::string& name);

}  // namespace app
