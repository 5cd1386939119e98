/*
 * Serves linked GL programs from files and falls back to building them. link() turns driver and
 * sources into a key and a path, tries load(), and on a miss or a rejected entry builds the
 * program and hands it to store(). usable() asks the driver once per context and fills driver_,
 * which the key depends on, so it has to run before keyOf(). After a context change forget() makes
 * it ask again.
 */
#include "engine/render/ProgramCache.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/GlProgram.h"

namespace eb {

namespace fs = std::filesystem;

namespace {

// An entry: this header, then the driver's binary.
struct Header {
    // The struct goes to disk as raw memory, so a change to its members or their order needs a new
    // version. A default Header also supplies the magic and version that load() expects.
    char magic[4] = {'E', 'B', 'S', 'P'};
    std::uint32_t version = 1;      // of this layout
    std::uint64_t key = 0;          // the driver and the sources, as in the file's name
    std::uint32_t format = 0;       // the driver's binary format
    std::uint32_t length = 0;       // of the binary
    std::uint64_t checksum = 0;     // of the binary
};

// 64-bit FNV-1a. Passing an earlier result as h continues that hash, so several pieces can be
// hashed without joining them.
std::uint64_t fnv1a(const void* data, std::size_t size, std::uint64_t h = 14695981039346656037ull) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

std::string glString(GLenum name) {
    // glGetString returns null on an error, and a std::string must not be built from null.
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    return s ? s : "";
}

}  // namespace

void ProgramCache::keepIn(const std::string& folder) { folder_ = folder; }

void ProgramCache::forget() {
    asked_ = false;
    binaries_ = false;
    driver_.clear();
}

bool ProgramCache::usable() {
    // Tested before the driver is asked, so without a folder no GL call is made here and a later
    // keepIn() still takes effect.
    if (folder_.empty()) return false;
    if (!asked_) {
        asked_ = true;
        // Desktop GL has the calls from 4.1 or with the extension; GLES from 3.0.
        const bool calls = epoxy_is_desktop_gl() ? epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_get_program_binary")
                                                 : epoxy_gl_version() >= 30;
        GLint formats = 0;
        if (calls) glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
        binaries_ = formats > 0;
        driver_ = glString(GL_VENDOR) + "\n" + glString(GL_RENDERER) + "\n" + glString(GL_VERSION);
        if (!binaries_) log_.info("renderer: the driver gives no shader program binaries; none are kept");
    }
    return binaries_;
}

// The zero bytes mark where each part ends: without them, sources ab and c would hash the same as
// a and bc.
std::uint64_t ProgramCache::keyOf(const std::string& vertex, const std::string& fragment) const {
    std::uint64_t h = fnv1a(driver_.data(), driver_.size());
    h = fnv1a("\0", 1, h);
    h = fnv1a(vertex.data(), vertex.size(), h);
    h = fnv1a("\0", 1, h);
    return fnv1a(fragment.data(), fragment.size(), h);
}

std::string ProgramCache::entryPath(const std::string& vertex, const std::string& fragment) {
    if (!usable()) return {};
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.program", static_cast<unsigned long long>(keyOf(vertex, fragment)));
    return (fs::path(folder_) / name).string();
}

GLuint ProgramCache::link(const std::string& vertex, const std::string& fragment, std::string& error) {
    // Must come before keyOf() below: entryPath() calls usable(), which fills the driver text that
    // goes into the key.
    const std::string path = entryPath(vertex, fragment);
    if (path.empty()) {
        ++counts_.built;
        return linkSources(vertex, fragment, error);
    }
    const std::uint64_t key = keyOf(vertex, fragment);
    std::error_code ec;
    // With the error_code form a file system error reads as no entry instead of throwing. A
    // missing file is an ordinary miss and does not count as rejected.
    if (fs::exists(path, ec))
        if (const GLuint p = load(path, key)) {
            ++counts_.loaded;
            return p;
        }
    const GLuint p = linkSources(vertex, fragment, error, true);
    ++counts_.built;
    if (p) store(p, path, key);
    return p;
}

GLuint ProgramCache::load(const std::string& path, std::uint64_t key) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Header want, got;
    const char* fault = nullptr;
    if (!in.good() && !in.eof()) {
        fault = "cannot be read";
    } else if (bytes.size() < sizeof got) {
        fault = "is too short";
    } else {
        std::memcpy(&got, bytes.data(), sizeof got);
        const std::size_t length = bytes.size() - sizeof got;
        // Magic and version come first, since the other fields mean something only in this layout.
        // With a 32-byte header, a file of 1032 bytes must state a length of 1000.
        if (std::memcmp(got.magic, want.magic, sizeof want.magic) != 0 || got.version != want.version)
            fault = "is not a program entry of this game";
        else if (got.key != key)
            fault = "belongs to other sources or another driver";
        else if (got.length != length || got.checksum != fnv1a(bytes.data() + sizeof got, length))
            fault = "is damaged";
    }
    GLuint p = 0;
    if (!fault) {
        p = glCreateProgram();
        // The driver may still refuse a binary that passed every check; the link status tells, and
        // the empty program is then deleted.
        glProgramBinary(p, got.format, bytes.data() + sizeof got, static_cast<GLsizei>(got.length));
        GLint ok = 0;
        glGetProgramiv(p, GL_LINK_STATUS, &ok);
        if (!ok) {
            glDeleteProgram(p);
            p = 0;
            fault = "was refused by the driver";
        }
    }
    if (fault) {
        ++counts_.rejected;
        log_.warning("renderer: the cached shader program " + path + " " + fault + "; building it again");
    }
    return p;
}

void ProgramCache::store(GLuint program, const std::string& path, std::uint64_t key) {
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return;
    std::vector<char> binary(static_cast<std::size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, binary.data());
    if (written <= 0) return;
    // Cut to the bytes really written, because load() rejects an entry whose stated length differs
    // from what follows the header.
    binary.resize(static_cast<std::size_t>(written));
    Header h;
    h.key = key;
    h.format = format;
    h.length = static_cast<std::uint32_t>(binary.size());
    h.checksum = fnv1a(binary.data(), binary.size());
    // Written whole beside it and then renamed, so a launch that stops halfway leaves no half
    // entry behind.
    std::error_code ec;
    fs::create_directories(folder_, ec);
    const std::string part = path + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(binary.data(), static_cast<std::streamsize>(binary.size()));
        if (!out) {
            log_.warning("renderer: the shader program cache " + folder_ + " cannot be written; programs are built at each launch");
            // An empty folder makes usable() false, so later programs skip the cache and this
            // warning is not repeated for each of them. The program just built remains valid for
            // the caller.
            folder_.clear();
            out.close();
            fs::remove(part, ec);
            return;
        }
    }
    // The stream's scope has ended, so the file is closed before it takes its final name. The
    // rename replaces an entry already there, which is how a rejected one gets overwritten.
    fs::rename(part, path, ec);
    if (ec) fs::remove(part, ec);
}

}  // namespace eb
