#pragma once
// Built shader programs kept between launches (not for game/): compiling the shaders is most of
// the cost of the first frames on the software renderer. A program once linked is stored as
// the driver's own binary (glGetProgramBinary) in one file of the cache folder, named by a
// hash of the driver (vendor, renderer, version) and of both sources, so another driver or a
// changed source never finds it. An entry that cannot be read back (short, damaged, refused by
// the driver) is ignored with one line naming it, and the program is built again and stored
// over it. A driver that offers no binary format, or no folder, keeps nothing.
//
//   ProgramCache programs(world.log);
//   programs.keepIn(folder);                     // before the first program
//   GLuint p = programs.link(vertexSource, fragmentSource, error);

#include <cstdint>
#include <string>

#include <epoxy/gl.h>

namespace eb {

class Log;

class ProgramCache {
public:
    explicit ProgramCache(Log& log) : log_(log) {}

    void keepIn(const std::string& folder);  // empty: keep nothing (the default)
    const std::string& folder() const { return folder_; }
    void forget();  // the context went (the driver is asked again at the next program)

    // The program linked from these sources, from the cache when it holds one for this driver;
    // 0 with the compiler's or the linker's message in error. Needs the GL context current.
    GLuint link(const std::string& vertex, const std::string& fragment, std::string& error);

    // The file an entry for these sources goes to; empty when nothing is kept.
    std::string entryPath(const std::string& vertex, const std::string& fragment);

    struct Counts {
        int loaded = 0;    // served from the cache
        int built = 0;     // compiled (and stored, where the cache is kept)
        int rejected = 0;  // entries found but not usable
    };
    const Counts& counts() const { return counts_; }

private:
    bool usable();  // the folder is set and the driver gives binaries
    GLuint load(const std::string& path, std::uint64_t key);
    void store(GLuint program, const std::string& path, std::uint64_t key);
    std::uint64_t keyOf(const std::string& vertex, const std::string& fragment) const;

    Log& log_;
    std::string folder_;
    bool asked_ = false;    // the driver was asked about binaries in this context
    bool binaries_ = false;
    std::string driver_;    // vendor, renderer and version
    Counts counts_;
};

}  // namespace eb
