/*
 * Turns a content name into the path of an existing file, refusing unsuitable names before the
 * disk is touched.
 */
#include "engine/core/ContentFiles.h"

#include <filesystem>

namespace eb {

namespace {

// Content names are plain names, perhaps with sub-folders: never absolute, never "..".
bool safeName(std::string_view name) {
    // A backslash is refused everywhere, so only '/' separates sub-folders.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
    const std::filesystem::path p{std::string(name)};
    // Whole path parts are compared: "a/../b" is refused, but "a..b" passes.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

}  // namespace

std::string ContentFiles::find(std::string_view kind, std::string_view name,
                               std::initializer_list<std::string_view> extensions) const {
    if (!safeName(name)) return "";
    std::error_code error;
    for (std::string_view ext : extensions) {
        const std::string file = std::string(name) + std::string(ext);
        // Both places are tried for one extension before the next, so an earlier extension in the
        // plain folder beats a later one in the kind's folder.
        for (const std::filesystem::path& candidate :
             {std::filesystem::path(folder) / std::string(kind) / file, std::filesystem::path(folder) / file})
            if (std::filesystem::is_regular_file(candidate, error)) return candidate.string();
    }
    return "";
}

}  // namespace eb
