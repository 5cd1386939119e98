#pragma once
// Where the content that the build makes lies: <root>/sounds, <root>/textures, <root>/meshes
// and the intro video. The root is set once at start-up (the app finds it beside its
// executable); until then it is the build tree's own content folder, so tests and runs from
// the build tree find the content without any setup.

#include <filesystem>
#include <string>
#include <string_view>

namespace eb {

// The root in use, and setting it (once, at start-up, before the first asset is looked up)
const std::string& contentRoot();
void setContentRoot(std::string root);
std::string buildContentRoot();                  // the build tree's folder, compiled in

std::string contentFolder(std::string_view kind);  // <root>/<kind>, e.g. "sounds"

// The designer's override folder, looked in before the content: a recorded <name>.ogg or .wav,
// a painted <name>.png or a modelled <name>.glb or .gltf there replaces the made asset of that
// content name when it is first read. Empty (the default) looks in none. Set once at start-up.
const std::string& overrideFolder();
void setOverrideFolder(std::string folder);

// The line said once at start-up, so a stray folder beside the executable that takes over is
// seen: "content in use: scenes from /abs/scenes, sounds, pictures, meshes and video from /abs/content".
std::string contentInUse(const std::string& scenesFolder);

// The content root for an executable: a "content" folder beside it, else one level up (the
// build tree keeps the app in build/<preset>/app and the content in build/<preset>/content).
// Empty when there is neither.
std::string findContentBeside(const std::filesystem::path& executable);

}  // namespace eb
