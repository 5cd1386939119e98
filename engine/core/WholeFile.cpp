#include "engine/core/WholeFile.h"

#include <cerrno>
#include <algorithm>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eb {

namespace {

std::string kindOf(const struct stat& st) {
    if (S_ISDIR(st.st_mode)) return "is a folder, not a file";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "is a device, not a file";
    if (S_ISFIFO(st.st_mode)) return "is a named pipe, not a file";
    if (S_ISSOCK(st.st_mode)) return "is a socket, not a file";
    if (!S_ISREG(st.st_mode)) return "is not a regular file";
    return {};
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(Descriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

std::string describeSize(std::uint64_t bytes) {
    if (bytes >= FileCaps::kMB && bytes % FileCaps::kMB == 0) return std::to_string(bytes / FileCaps::kMB) + " MB";
    return std::to_string(bytes) + " bytes";
}

std::string notARegularFile(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    return kindOf(st);
}

namespace {

// Opens a regular file of at most maxBytes for blocking reads, or says why not in out.why.
Descriptor openRegular(const std::filesystem::path& path, std::uint64_t maxBytes, FileBytes& out) {
    // O_NONBLOCK: opening a named pipe would otherwise wait for a writer. It is harmless for a
    // regular file, the only kind read on.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        const int error = errno;
        out.why = error == ENOENT || error == ENOTDIR ? "does not exist" : std::string("cannot be opened: ") + std::strerror(error);
        return fd;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        out.why = std::string("cannot be read: ") + std::strerror(errno);
        return fd;
    }
    if (std::string kind = kindOf(st); !kind.empty()) {
        out.why = std::move(kind);
        return fd;
    }
    out.size = static_cast<std::uint64_t>(st.st_size);
    if (out.size > maxBytes) {
        out.why = "is larger than " + describeSize(maxBytes);
        return fd;
    }
    if (const int flags = ::fcntl(fd.get(), F_GETFL); flags >= 0) ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

// Reads into out.bytes until the end or until it holds more than `limit` bytes (true), in blocks.
bool readUpTo(int fd, std::uint64_t limit, FileBytes& out) {
    constexpr std::size_t kBlock = 1 << 16;
    for (;;) {
        const std::size_t at = out.bytes.size();
        if (at > limit) return true;
        std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(kBlock, limit + 1 - at));
        // Within what was reserved for the size measured, so a file read whole is allocated once.
        if (out.bytes.capacity() > at) want = std::min(want, out.bytes.capacity() - at);
        out.bytes.resize(at + want);
        const ssize_t got = ::read(fd, out.bytes.data() + at, want);
        out.bytes.resize(at + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            out.bytes = {};
            out.why = std::string("cannot be read: ") + std::strerror(errno);
            return false;
        }
        if (got == 0) return false;
    }
}

}  // namespace

FileBytes readWholeFile(const std::filesystem::path& path, std::uint64_t maxBytes) {
    FileBytes out;
    const Descriptor fd = openRegular(path, maxBytes, out);
    if (!out.ok()) return out;
    // To the end the file has now: it may have grown or shrunk since it was measured.
    out.bytes.reserve(static_cast<std::size_t>(out.size) + 1);
    if (readUpTo(fd.get(), maxBytes, out)) {
        out.bytes = {};
        out.why = "is larger than " + describeSize(maxBytes);
    }
    return out;
}

FileBytes readFileStart(const std::filesystem::path& path, std::size_t count, std::uint64_t maxBytes) {
    FileBytes out;
    const Descriptor fd = openRegular(path, maxBytes, out);
    if (!out.ok() || count == 0) return out;
    readUpTo(fd.get(), count - 1, out);
    return out;
}

}  // namespace eb
