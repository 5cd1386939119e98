#pragma once
// Reading a file whole, for every file the game reads (content, scenes, settings, recordings).
// Only a regular file is read: a folder, a device, a named pipe or a socket in its place is
// refused with its kind, and the check never blocks (a pipe with no writer would hang open()).
// The size is checked against the caller's cap before any byte is read, and the bytes come in
// blocks, so a huge or endless file costs nothing but the check.
//
//   const FileBytes file = readWholeFile(path, FileCaps::kSound);
//   if (!file.ok()) log.error("... " + path + " " + file.why);

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace eb {

struct FileBytes {
    std::vector<std::uint8_t> bytes;  // the whole file; empty on failure
    // Empty when read; else why not, to follow the path (or "it") in a sentence: "is a folder,
    // not a file", "does not exist", "is larger than 64 MB", "cannot be opened: Permission denied".
    std::string why;
    std::uint64_t size = 0;  // of the whole file, when it could be opened
    bool ok() const { return why.empty(); }
};

// The largest file of each kind that is read at all; larger ones are refused unread.
struct FileCaps {
    static constexpr std::uint64_t kMB = std::uint64_t{1} << 20;
    static constexpr std::uint64_t kSound = 64 * kMB;       // the music is a few MB
    static constexpr std::uint64_t kPicture = 64 * kMB;     // the largest picture is under 1 MB
    static constexpr std::uint64_t kMesh = 64 * kMB;        // the figures are tens of kB
    static constexpr std::uint64_t kVideo = 256 * kMB;      // the intro is under 1 MB
    static constexpr std::uint64_t kFont = 64 * kMB;        // Droid's fallback font is 4 MB
    static constexpr std::uint64_t kNavMesh = 64 * kMB;     // a baked level is tens of kB
    static constexpr std::uint64_t kJson = 4 * kMB;         // scene and template files
    static constexpr std::uint64_t kRecording = 256 * kMB;  // an hour of input is about 10 MB
};

FileBytes readWholeFile(const std::filesystem::path& path, std::uint64_t maxBytes);
// The first `count` bytes only (fewer when the file is shorter), with the same checks; `size`
// tells the whole file's.
FileBytes readFileStart(const std::filesystem::path& path, std::size_t count, std::uint64_t maxBytes);

// "is a folder, not a file" and the like when something exists at the path but is not a
// regular file (links followed); empty for a regular file or nothing at all. Never blocks.
std::string notARegularFile(const std::filesystem::path& path);

// "64 MB" or "65536 bytes", for the lines above.
std::string describeSize(std::uint64_t bytes);

}  // namespace eb
