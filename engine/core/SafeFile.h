#pragma once
// A file written beside its target ("<target>.part") and moved into place only once every
// write and the close have succeeded, so a full disk or a failed run never leaves half a file
// under the target's name. A target that is not a regular file (/dev/null, /dev/full, a pipe)
// is written directly: it cannot be replaced. Every failure names the target and says why.
//
//   SafeFile file;
//   if (!file.open(path, error) || !file.write(text, error) || !file.commit(error)) report(error);
//
// An open file that is neither committed nor kept is removed when the SafeFile goes.

#include <cstdio>
#include <string>
#include <string_view>

namespace eb {

class SafeFile {
public:
    SafeFile() = default;
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;
    ~SafeFile();

    bool open(const std::string& target, std::string& error);
    bool isOpen() const { return file_ != nullptr; }
    const std::string& target() const { return target_; }
    const std::string& writtenPath() const { return path_; }  // the ".part" file until commit

    // Writing: at the end, or over bytes already written or past the end (a header's count, a
    // closing line the next write() goes over); a device takes writes at the end only, and
    // ignores writeAt(). flush() pushes what is buffered to the file.
    bool write(std::string_view bytes, std::string& error);
    bool writeAt(long offset, std::string_view bytes, std::string& error);
    long size() const { return size_; }  // where write() goes on
    bool flush(std::string& error);

    // Closes, checks, and renames the file into place. False (the ".part" removed) on failure.
    bool commit(std::string& error);
    void discard();  // closes and removes what was written

    // The whole file at once.
    static bool writeWhole(const std::string& target, std::string_view bytes, std::string& error);

private:
    bool fail(const std::string& what, std::string& error);

    std::FILE* file_ = nullptr;
    std::string target_, path_;
    bool direct_ = false;  // writing the target itself (a device)
    long size_ = 0;
};

}  // namespace eb
