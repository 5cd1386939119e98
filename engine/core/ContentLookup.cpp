/*
 * Looks names up on disk and remembers failures, so a missing file costs one search and one log
 * line. A caller that gets a path should report it through found(), or the name stays marked as
 * missing.
 */
#include "engine/core/ContentLookup.h"

#include <fstream>

#include "engine/core/Log.h"

namespace eb {

namespace {

// No way out of the folder.
bool plainName(const std::string& name) {
    return !name.empty() && name.find("..") == std::string::npos && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

}  // namespace

std::filesystem::path ContentLookup::locate(Log& log, const std::string& name, const std::string& folder,
                                            std::initializer_list<const char*> extensions) {
    // The name is marked before the search, so every failing return below leaves it marked. A
    // second call stops here, even with another folder or other extensions, until found() erases
    // the name.
    if (!missing_.insert(name).second) return {};
    if (!plainName(name)) {
        log.error(kind_ + " '" + name + "' is not a plain content name; " + whenMissing_);
        return {};
    }
    std::error_code error;
    for (const char* extension : extensions) {
        std::filesystem::path path = std::filesystem::path(folder) / (name + extension);
        if (std::filesystem::is_regular_file(path, error)) return path;
    }
    log.error(kind_ + " '" + name + "' not found (looked in " + folder + "); " + whenMissing_);
    return {};
}

// In one read: the music runs to megabytes.
std::vector<std::uint8_t> ContentLookup::read(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    // Opening at the end makes tellg() the file's size, so the buffer is allocated once.
    std::vector<std::uint8_t> bytes(file ? static_cast<std::size_t>(file.tellg()) : 0);
    file.seekg(0);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A short read sets the fail state too, so the caller gets the whole file or nothing.
    if (!file) bytes.clear();
    return bytes;
}

}  // namespace eb
