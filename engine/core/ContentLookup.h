#pragma once
// Finding a content file by its content name ("footstepWood", "motherBody"): the name must be a
// plain name (no way out of the folder), the file is <folder>/<name><extension>, and a name
// that cannot be found is logged once, naming the folder looked in. Whatever stands at that
// path is found, a folder or a device included: reading it then fails with the reason, and the
// library gives its stand-in, so a damaged asset never reads as a name the scene got wrong. The libraries keep what
// they read; this keeps which names have already been looked for in vain.

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/WholeFile.h"

namespace eb {

class Log;

class ContentLookup {
public:
    // What is looked up ("sound") and what a miss means ("nothing plays"), for the log lines
    ContentLookup(std::string kind, std::string whenMissing)
        : kind_(std::move(kind)), whenMissing_(std::move(whenMissing)) {}

    // The first path of the name with one of the extensions that has anything there; empty when
    // the name was looked for before without success, is not plain, or has nothing there (these
    // two logged).
    std::filesystem::path locate(Log& log, const std::string& name, const std::string& folder,
                                 std::initializer_list<const char*> extensions);
    void found(const std::string& name) { missing_.erase(name); }  // added or read after all

    // The override of a content name (ContentFolder.h): the first <overrideFolder>/<name><extension>
    // that has anything there; empty when there is no folder, no such file or the name is not plain.
    static std::filesystem::path overridePath(const std::string& name, std::initializer_list<const char*> extensions);
    // The lines said when an override is taken, and when it cannot be ("kind" as "sound"):
    //   sound 'doorOpen' taken from the override /abs/overrides/doorOpen.ogg
    //   override /abs/overrides/doorOpen.ogg cannot be used: not an Ogg Vorbis stream; the made sound 'doorOpen' is used
    static void overrideTaken(Log& log, const std::string& kind, const std::string& name, const std::filesystem::path& path);
    static void overrideRefused(Log& log, const std::string& kind, const std::string& name, const std::filesystem::path& path,
                                const std::string& problem);

    // The whole file, or why it cannot be read (readWholeFile).
    static FileBytes read(const std::filesystem::path& path, std::uint64_t maxBytes) { return readWholeFile(path, maxBytes); }

private:
    std::string kind_, whenMissing_;
    std::unordered_set<std::string> missing_;
};

}  // namespace eb
