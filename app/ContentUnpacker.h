#pragma once
// A phone keeps the game's content inside its package, where files cannot be opened by path.
// At start the content is copied out once into a folder of the app's own, following the list
// "files.txt" packed with it (one relative path per line); the copy is made again only when
// the packed list differs from the one copied last, as after an update.
//
//   app::unpackContent(readAsset, internalFolder + "/content", world.log);
//   eb::setContentRoot(internalFolder + "/content");

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace eb {
class Log;
}

namespace app {

inline constexpr const char* kPackedFileList = "files.txt";

// Reads a packed file by its relative path; nothing when it is not there.
using AssetReader = std::function<std::optional<std::string>(const std::string& path)>;

// Copies every listed file under destination. A listed path that is empty, absolute or
// steps up out of the folder is refused, and a missing one is named in the log: the copy
// stops, nothing outside the folder is written, and false is returned, so the next start
// tries again. True when the folder holds the packed content (copied now or before).
bool unpackContent(const AssetReader& readAsset, const std::filesystem::path& destination, eb::Log& log);

}  // namespace app
