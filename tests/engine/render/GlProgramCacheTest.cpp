// The shader program cache on a real GL context (Mesa's software renderer): a program comes
// back from its file at the next launch, a damaged file is ignored with one line and the
// program still links, and a changed source is never served the old program.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <unistd.h>

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "tests/engine/render/GlPath.h"

#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/ProgramCache.h"

namespace eb {
namespace {

namespace fs = std::filesystem;

// Held loaded so the leak checker can name what the GL libraries keep (see GlRendererTest).
const bool kGlLibrariesKept = [] {
    for (const char* lib : {"libGLX_mesa.so.0", "libEGL_mesa.so.0", "libgallium_dri.so", "swrast_dri.so",
                            "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    return true;
}();

constexpr const char* kDamaged = "cached shader program";

std::string header() { return testGles() ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n"; }

std::string vertexSource() {
    return header() + "layout(location = 0) in vec2 aPosition;\nvoid main() { gl_Position = vec4(aPosition, 0.0, 1.0); }\n";
}

// A fragment shader whose one uniform is named: which program came back shows in its names.
std::string fragmentSource(const std::string& uniform) {
    return header() + "uniform vec4 " + uniform + ";\nout vec4 fragColor;\nvoid main() { fragColor = " + uniform + "; }\n";
}

std::vector<char> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, const std::vector<char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class GlProgramCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(window.open({"test", 64, 64, false, true, testGles()}, error)) << error;
        folder = (fs::temp_directory_path() / ("eb-ProgramCache-" + std::to_string(::getpid()))).string();
        fs::remove_all(folder);
        ProgramCache probe(log);
        probe.keepIn(folder);
        if (probe.entryPath(vertexSource(), fragmentSource("uColor")).empty()) GTEST_SKIP() << "the driver gives no program binaries";
    }
    void TearDown() override {
        for (GLuint p : programs) glDeleteProgram(p);
        window.close();
        fs::remove_all(folder);
    }

    // A launch: a cache of its own over the folder, linking one program.
    GLuint launch(const std::string& uniform, ProgramCache::Counts* counts = nullptr) {
        ProgramCache cache(log);
        cache.keepIn(folder);
        std::string error;
        const GLuint p = cache.link(vertexSource(), fragmentSource(uniform), error);
        EXPECT_NE(p, 0u) << error;
        if (p) programs.push_back(p);
        if (counts) *counts = cache.counts();
        return p;
    }
    std::string entryFor(const std::string& uniform) {
        ProgramCache cache(log);
        cache.keepIn(folder);
        return cache.entryPath(vertexSource(), fragmentSource(uniform));
    }
    static bool linked(GLuint p) {
        GLint ok = 0;
        glGetProgramiv(p, GL_LINK_STATUS, &ok);
        return ok == GL_TRUE;
    }

    Window window;
    Log log;
    std::string folder;
    std::vector<GLuint> programs;
};

TEST_F(GlProgramCacheTest, AProgramComesBackFromItsFileAtTheNextLaunch) {
    ProgramCache::Counts first, second;
    launch("uColor", &first);
    EXPECT_EQ(first.built, 1);
    EXPECT_EQ(first.loaded, 0);
    ASSERT_TRUE(fs::exists(entryFor("uColor")));

    const GLuint p = launch("uColor", &second);
    EXPECT_EQ(second.loaded, 1);
    EXPECT_EQ(second.built, 0);
    EXPECT_TRUE(linked(p));
    EXPECT_GE(glGetUniformLocation(p, "uColor"), 0);
    EXPECT_EQ(log.count(kDamaged), 0);
}

TEST_F(GlProgramCacheTest, ADamagedFileIsIgnoredWithOneLineAndTheProgramStillLinks) {
    launch("uColor");  // makes the entry
    const std::string entry = entryFor("uColor");
    launch("uOther");  // another entry, for the stale case
    const std::vector<char> good = readFile(entry), other = readFile(entryFor("uOther"));
    ASSERT_GT(good.size(), 40u);
    const struct {
        const char* what;
        std::vector<char> bytes;
    } cases[] = {
        {"empty", {}},
        {"cut short in the header", std::vector<char>(good.begin(), good.begin() + 10)},
        {"cut short in the binary", std::vector<char>(good.begin(), good.end() - 7)},
        {"a byte of the binary changed", [&] { auto b = good; b[b.size() - 5] ^= 0x5a; return b; }()},
        {"another program's entry in its place", other},
        {"not an entry at all", std::vector<char>(200, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(entry, c.bytes);
        const int before = log.count(kDamaged);
        ProgramCache::Counts counts;
        const GLuint p = launch("uColor", &counts);
        EXPECT_TRUE(linked(p));
        EXPECT_GE(glGetUniformLocation(p, "uColor"), 0);
        EXPECT_EQ(counts.rejected, 1);
        EXPECT_EQ(counts.built, 1);
        EXPECT_EQ(log.count(kDamaged), before + 1);
        // Built again and stored over it: the next launch is served.
        launch("uColor", &counts);
        EXPECT_EQ(counts.loaded, 1);
    }
}

TEST_F(GlProgramCacheTest, AChangedSourceIsNotServedTheOldProgram) {
    launch("uColor");
    EXPECT_NE(entryFor("uColor"), entryFor("uTint"));
    ProgramCache::Counts counts;
    const GLuint p = launch("uTint", &counts);
    EXPECT_EQ(counts.loaded, 0);
    EXPECT_EQ(counts.built, 1);
    EXPECT_GE(glGetUniformLocation(p, "uTint"), 0);
    EXPECT_EQ(glGetUniformLocation(p, "uColor"), -1);
}

}  // namespace
}  // namespace eb
