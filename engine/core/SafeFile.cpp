/*
 * Writes bytes through a C stream to a part file, or straight to a target that exists and is not a
 * regular file. open() picks the route, write() and writeAt() fill the stream, and commit() closes
 * it and renames the part file over the target. Every failure goes through fail(), which also
 * discards the file, so the object must be opened again after one.
 */
#include "engine/core/SafeFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <sys/stat.h>

namespace eb {

SafeFile::~SafeFile() { discard(); }

bool SafeFile::fail(const std::string& what, std::string& error) {
    // Read first, as building the message and discard() can both change errno. Zero means no
    // system reason, and the brackets are left out.
    const int code = errno;
    error = "cannot write " + target_ + ": " + what + (code ? std::string(" (") + std::strerror(code) + ")" : "");
    discard();
    return false;
}

bool SafeFile::open(const std::string& target, std::string& error) {
    discard();
    target_ = target;
    size_ = 0;
    struct stat info {};
    // A device or a pipe cannot be replaced by a rename (and must not be: /dev/full as root).
    direct_ = ::stat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
    if (direct_ && S_ISDIR(info.st_mode)) {
        errno = EISDIR;
        return fail("it is a folder", error);
    }
    path_ = direct_ ? target : target + ".part";
    errno = 0;
    file_ = std::fopen(path_.c_str(), direct_ ? "wb" : "w+b");
    if (!file_) {
        path_.clear();  // nothing of ours to remove
        return fail(direct_ ? "it cannot be opened" : "the file cannot be made beside it", error);
    }
    return true;
}

bool SafeFile::write(std::string_view bytes, std::string& error) {
    if (!file_) return fail("it is not open", error);
    errno = 0;
    // writeAt() moves the stream position without changing size_, so each write first returns to
    // the end: after 10 bytes and a writeAt(2, ...), the next write still lands at 10.
    if (!direct_ && std::fseek(file_, size_, SEEK_SET) != 0) return fail("a seek failed", error);
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) return fail("a write failed", error);
    size_ += static_cast<long>(bytes.size());
    return true;
}

bool SafeFile::writeAt(long offset, std::string_view bytes, std::string& error) {
    if (!file_) return fail("it is not open", error);
    if (direct_) return true;
    errno = 0;
    if (std::fseek(file_, offset, SEEK_SET) != 0) return fail("a seek failed", error);
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) return fail("a write failed", error);
    return true;
}

bool SafeFile::flush(std::string& error) {
    if (!file_) return fail("it is not open", error);
    errno = 0;
    if (std::fflush(file_) != 0) return fail("a write failed", error);
    return true;
}

bool SafeFile::commit(std::string& error) {
    if (!file_) return fail("it is not open", error);
    errno = 0;
    const bool flushed = std::fflush(file_) == 0;
    std::FILE* file = file_;
    // Cleared before the close, which frees the stream even when it fails: discard(), called by
    // fail(), would otherwise close it twice.
    file_ = nullptr;
    if (std::fclose(file) != 0 || !flushed) {
        file_ = nullptr;
        return fail("the close failed", error);
    }
    if (direct_) {
        path_.clear();
        return true;
    }
    std::error_code ec;
    std::filesystem::rename(path_, target_, ec);
    if (ec) {
        // The reason is already in ec.message(); a leftover errno would add a second, unrelated
        // one.
        errno = 0;
        return fail("moving " + path_ + " into place failed (" + ec.message() + ")", error);
    }
    path_.clear();
    return true;
}

void SafeFile::discard() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    if (!path_.empty() && !direct_) std::remove(path_.c_str());
    path_.clear();
}

bool SafeFile::writeWhole(const std::string& target, std::string_view bytes, std::string& error) {
    SafeFile file;
    return file.open(target, error) && file.write(bytes, error) && file.commit(error);
}

}  // namespace eb
