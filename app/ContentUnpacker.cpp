/*
 * Copies the files named in a packed list into a folder on disk, and skips the work when the list
 * copied there before is the same. The copied list is the mark of a finished copy: it is removed
 * before the first file is written and put back after the last. A failure at any step therefore
 * makes the next call start the copy again.
 */
#include "app/ContentUnpacker.h"

#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/WholeFile.h"

namespace app {
namespace {

// The list copied last time; nothing when it is not there or cannot be read.
std::optional<std::string> readList(const std::filesystem::path& path) {
    const eb::FileBytes file = eb::readWholeFile(path, eb::FileCaps::kJson);
    // Nothing never equals a packed list, so a failed read leads to a new copy.
    if (!file.ok()) return std::nullopt;
    return std::string(file.bytes.begin(), file.bytes.end());
}

// Written beside its place and renamed over it, so a stop half-way leaves no half a file.
bool writeFile(const std::filesystem::path& path, const std::string& bytes) {
    // A failure here is not looked at, as opening the file below then fails and reports it.
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    const std::filesystem::path part = path.string() + ".part";
    {
        // The inner block closes the stream, and so writes out its buffer, before the rename.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return false;
    }
    std::filesystem::rename(part, path, error);
    return !error;
}

// A path that stays inside the folder: relative, without "..", without empty parts.
bool staysInside(const std::string& line) {
    if (line.empty() || line.front() == '/' || line.find('\\') != std::string::npos) return false;
    // "sounds/door.ogg" passes; "a/../../b" stops at "..", and "sounds/" at the empty part after
    // its slash.
    for (const auto& part : std::filesystem::path(line)) {
        if (part == ".." || part == "." || part.empty()) return false;
    }
    return true;
}

// Blank lines and the carriage returns of Windows line ends are dropped here, so staysInside()
// does not refuse a list for them.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

}  // namespace

bool unpackContent(const AssetReader& readAsset, const std::filesystem::path& destination, eb::Log& log) {
    const std::optional<std::string> list = readAsset(kPackedFileList);
    if (!list) {
        log.error(std::string("content: the package holds no ") + kPackedFileList + "; nothing to unpack");
        return false;
    }
    const std::filesystem::path copiedList = destination / kPackedFileList;
    if (readList(copiedList) == list) return true;  // unpacked before, from the same package

    const std::vector<std::string> files = linesOf(*list);
    // All paths are checked before anything is removed or written, so one bad line leaves the
    // folder as it was.
    for (const std::string& file : files) {
        if (!staysInside(file)) {
            log.error("content: refused the listed path '" + file + "': it must stay inside the content folder");
            return false;
        }
    }
    std::error_code error;
    std::filesystem::remove(copiedList, error);  // a stop part-way must unpack again
    for (const std::string& file : files) {
        const std::optional<std::string> bytes = readAsset(file);
        if (!bytes) {
            log.error("content: '" + file + "' is listed but not in the package");
            return false;
        }
        if (!writeFile(destination / file, *bytes)) {
            log.error("content: could not write '" + (destination / file).string() + "'");
            return false;
        }
    }
    // Must stay last: written earlier, it would make an incomplete folder pass for a finished one.
    if (!writeFile(copiedList, *list)) {
        log.error("content: could not write '" + copiedList.string() + "'");
        return false;
    }
    log.info("content: unpacked " + std::to_string(files.size()) + " files into " + destination.string());
    return true;
}

}  // namespace app
