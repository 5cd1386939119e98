#pragma once
// The phone's folder of the app's own files that a person can reach over USB
// (Android/data/<package>/files, Context.getExternalFilesDir(null)): its "overrides" folder
// is the phone's override folder, so a designer can try a sound, a picture or a figure on the
// phone without a new build.
//
//   app::useOverrideFolder("", app::phoneFilesFolder(world, SDL_AndroidGetExternalStoragePath()), world.log);

#include <string>

namespace eb {
class World;
}

namespace app {

// The question the host activity answers with that folder's absolute path (String, null when
// the storage is not there).
inline constexpr const char* kFilesFolderMethod = "externalFilesFolder";

// The host activity's answer; without one (no such method, null, not an absolute path) the
// folder SDL names (`sdlFolder`, may be null), with one line saying why; empty when neither
// names one.
std::string phoneFilesFolder(eb::World& world, const char* sdlFolder);

}  // namespace app
