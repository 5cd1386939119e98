/*
 * Turns content names into existing paths and words the log lines about overrides. locate() marks
 * a name as missing before it searches, and the mark stays until found() removes it. A caller that
 * got a path must therefore call found(), or the next locate() of that name returns empty.
 */
#include "engine/core/ContentLookup.h"

#include "engine/core/ContentFolder.h"
#include "engine/core/Log.h"

namespace eb {

namespace {

// No way out of the folder.
bool plainName(const std::string& name) {
    // Looks for ".." anywhere, so "a..b" is refused too, while a single dot passes.
    return !name.empty() && name.find("..") == std::string::npos && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

}  // namespace

std::filesystem::path ContentLookup::locate(Log& log, const std::string& name, const std::string& folder,
                                            std::initializer_list<const char*> extensions) {
    // insert reports false for a name already marked, so a repeated miss reaches neither the disk
    // nor the log.
    if (!missing_.insert(name).second) return {};
    if (!plainName(name)) {
        log.error(kind_ + " '" + name + "' is not a plain content name; " + whenMissing_);
        return {};
    }
    std::error_code error;
    for (const char* extension : extensions) {
        std::filesystem::path path = std::filesystem::path(folder) / (name + extension);
        // With the error_code overload a failed check counts as not there instead of throwing, and
        // the next extension is tried.
        if (std::filesystem::exists(path, error)) return path;
    }
    log.error(kind_ + " '" + name + "' not found (looked in " + folder + "); " + whenMissing_);
    return {};
}

std::filesystem::path ContentLookup::overridePath(const std::string& name, std::initializer_list<const char*> extensions) {
    const std::string& folder = overrideFolder();
    // Misses here are neither logged nor marked, so each call looks again.
    if (folder.empty() || !plainName(name)) return {};
    std::error_code error;
    for (const char* extension : extensions) {
        std::filesystem::path path = std::filesystem::path(folder) / (name + extension);
        if (std::filesystem::exists(path, error)) return path;
    }
    return {};
}

void ContentLookup::overrideTaken(Log& log, const std::string& kind, const std::string& name, const std::filesystem::path& path) {
    log.info(kind + " '" + name + "' taken from the override " + path.string());
}

void ContentLookup::overrideRefused(Log& log, const std::string& kind, const std::string& name,
                                    const std::filesystem::path& path, const std::string& problem) {
    log.error("override " + path.string() + " cannot be used: " + problem + "; the made " + kind + " '" + name + "' is used");
}

}  // namespace eb
