#include "engine/core/ContentLookup.h"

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
    if (!missing_.insert(name).second) return {};
    if (!plainName(name)) {
        log.error(kind_ + " '" + name + "' is not a plain content name; " + whenMissing_);
        return {};
    }
    std::error_code error;
    for (const char* extension : extensions) {
        std::filesystem::path path = std::filesystem::path(folder) / (name + extension);
        if (std::filesystem::exists(path, error)) return path;
    }
    log.error(kind_ + " '" + name + "' not found (looked in " + folder + "); " + whenMissing_);
    return {};
}

}  // namespace eb
