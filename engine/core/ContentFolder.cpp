/*
 * Holds two process-wide folder strings, the content root and the override folder, and builds
 * paths from them. The root takes the compiled-in folder on first use unless setContentRoot
 * replaces it; the override folder starts empty. Both getters return references, so a later set
 * shows through references already held.
 */
#include "engine/core/ContentFolder.h"

namespace eb {

namespace {

std::string& root() {
    static std::string r = buildContentRoot();
    return r;
}

std::string& overrides() {
    static std::string folder;
    return folder;
}

}  // namespace

const std::string& overrideFolder() { return overrides(); }

void setOverrideFolder(std::string folder) { overrides() = std::move(folder); }

std::string buildContentRoot() {
#ifdef EB_BUILD_CONTENT_DIR
    return EB_BUILD_CONTENT_DIR;
#else
    return "content";
#endif
}

const std::string& contentRoot() { return root(); }

void setContentRoot(std::string r) { root() = std::move(r); }

std::string contentFolder(std::string_view kind) {
    return (std::filesystem::path(root()) / kind).string();
}

std::string contentInUse(const std::string& scenesFolder) {
    std::error_code error;
    const auto shown = [&error](const std::string& folder) {
        const std::filesystem::path absolute = std::filesystem::absolute(folder, error);
        // When absolute() fails, the folder is shown as it was given; lexically_normal folds "."
        // and ".." without reading the disk.
        return (error ? std::filesystem::path(folder) : absolute).lexically_normal().string();
    };
    return "content in use: scenes from " + shown(scenesFolder) + ", sounds, pictures, meshes and video from " +
           shown(root());
}

std::string findContentBeside(const std::filesystem::path& executable) {
    std::error_code error;
    const std::filesystem::path dir = executable.parent_path();
    // For build/debug/app/game this tries build/debug/app/content, then build/debug/content.
    for (const auto& candidate : {dir / "content", dir.parent_path() / "content"}) {
        if (std::filesystem::is_directory(candidate, error)) return candidate.lexically_normal().string();
    }
    return {};
}

}  // namespace eb
