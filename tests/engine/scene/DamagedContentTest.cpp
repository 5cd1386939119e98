// Every way a disk can damage a file the game reads, for every kind of file: an asset that
// cannot be read is its stand-in (silence, a small box, magenta squares, a video that ends at
// once, texts not drawn) with one error naming the file (a WAV file cut short plays what it
// holds, with a warning), and the scene is built; a damaged
// scene or template file refuses the scene with a line naming the file. Each case runs in a
// child process with a deadline, so a crash or a hang is counted, not fatal to the table.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/ContentFolder.h"
#include "engine/render/Font.h"
#include "engine/render/Image.h"
#include "engine/render/MeshFile.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/TextureLibrary.h"
#include "engine/scene/EngineComponents.h"
#include "engine/scene/SceneFiles.h"
#include "engine/testing/TestWorld.h"
#include "engine/video/Movie.h"
#include "engine/video/MovieFiles.h"
#include "tests/engine/render/TinyFont.h"

namespace eb {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The scene names one asset of each kind and instances a template from an included file.
constexpr const char* kScene = R"({
  "include": ["templates/bits.json"],
  "objects": [
    {"name": "Speaker", "components": [{"type": "SoundSource", "clip": "step"}]},
    {"name": "Figure", "components": [{"type": "MeshRenderer", "mesh": "figure", "mainTexture": "wood"}]},
    {"name": "Intro", "components": [{"type": "MoviePlayer", "movie": "intro"}]},
    {"name": "Knob", "template": "Knob"}
  ]
})";
constexpr const char* kTemplates = R"({"templates": {"Knob": {"tag": "Untagged", "position": [1, 0, 0]}}})";

enum class Kind { Sound, Picture, Mesh, Video, Font, Template, Scene };
enum class Damage { Empty, Truncated, RandomBytes, Folder, LinkToZero, LinkToRandom, NamedPipe, Huge };

const char* name(Kind k) {
    constexpr const char* names[] = {"sound", "picture", "mesh", "video", "font", "template", "scene file"};
    return names[static_cast<int>(k)];
}
const char* name(Damage d) {
    constexpr const char* names[] = {"empty", "truncated", "random bytes", "a folder", "a link to /dev/zero",
                                     "a link to /dev/urandom", "a named pipe", "huge"};
    return names[static_cast<int>(d)];
}

// What became of a case, as the child's exit status tells it.
enum Outcome { PlayedOn = 0, Refused = 1, Wrong = 2, Crashed = 3, Hung = 4 };

Bytes text(const char* s) { return Bytes(s, s + std::string_view(s).size()); }

class DamagedContentTest : public ::testing::Test {
protected:
    fs::path root = fs::temp_directory_path() / ("eb-DamagedContent-" + std::to_string(::getpid()));
    std::string savedRoot = contentRoot();

    void SetUp() override {
        registerEngineComponents();
        fs::remove_all(root);
        for (const char* folder : {"sounds", "textures", "meshes", "videos", "fonts", "scenes/templates"})
            fs::create_directories(root / folder);
        setContentRoot(root.string());
    }
    void TearDown() override {
        setContentRoot(savedRoot);
        fs::remove_all(root);
    }

    fs::path fileOf(Kind k) const {
        switch (k) {
            case Kind::Sound: return root / "sounds/step.wav";
            case Kind::Picture: return root / "textures/wood.png";
            case Kind::Mesh: return root / "meshes/figure.ebmesh";
            case Kind::Video: return root / "videos/intro.ebv";
            case Kind::Font: return root / "fonts/DejaVuSans.ttf";
            case Kind::Template: return root / "scenes/templates/bits.json";
            case Kind::Scene: return root / "scenes/Room.json";
        }
        return {};
    }

    static Bytes good(Kind k) {
        switch (k) {
            case Kind::Sound: return encodeWav(std::vector<std::int16_t>(800, 1000), 1, 8000);
            case Kind::Picture: {
                const fs::path png = fs::temp_directory_path() / ("eb-DamagedContent-" + std::to_string(::getpid()) + ".png");
                Log log;
                Image::filled(8, 8, {0.5f, 0.3f, 0.1f, 1}).writePng(png.string(), log);
                std::ifstream in(png, std::ios::binary);
                Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                fs::remove(png);
                return bytes;
            }
            case Kind::Mesh: return encodeMesh(Mesh::make(PrimitiveShape::Capsule));
            case Kind::Video: {
                const std::vector<std::vector<std::uint8_t>> frames(3, std::vector<std::uint8_t>(4 * 4 * 4, 200));
                return encodeMovie(4, 4, 10, frames);
            }
            case Kind::Font: return tinyfont::make();
            case Kind::Template: return text(kTemplates);
            case Kind::Scene: return text(kScene);
        }
        return {};
    }

    static void write(const fs::path& path, const Bytes& bytes) {
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    void writeGoodContent() {
        for (Kind k : {Kind::Sound, Kind::Picture, Kind::Mesh, Kind::Video, Kind::Font, Kind::Template, Kind::Scene}) {
            fs::remove_all(fileOf(k));  // the last case's damage: writing into a pipe would wait
            write(fileOf(k), good(k));
        }
    }

    void damage(Kind k, Damage d) {
        const fs::path path = fileOf(k);
        fs::remove_all(path);
        Bytes bytes = good(k);
        switch (d) {
            case Damage::Empty: write(path, {}); break;
            case Damage::Truncated: bytes.resize(bytes.size() / 2); write(path, bytes); break;
            case Damage::RandomBytes: {
                std::uint32_t seed = 7;
                for (auto& b : bytes) b = static_cast<std::uint8_t>((seed = seed * 1664525u + 1013904223u) >> 24);
                write(path, bytes);
                break;
            }
            case Damage::Folder: fs::create_directories(path); break;
            case Damage::LinkToZero: fs::create_symlink("/dev/zero", path); break;
            case Damage::LinkToRandom: fs::create_symlink("/dev/urandom", path); break;
            case Damage::NamedPipe: ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); break;
            case Damage::Huge:
                // 8 GB with no blocks on the disk: its size alone must refuse it.
                write(path, bytes);
                fs::resize_file(path, std::uintmax_t{8} << 30);
                break;
        }
    }

    // Loads the scene, uses every asset as a frame would, and says what became of it.
    // With `k` undamaged (baseline), it plays on only when nothing at all is logged as an error.
    Outcome play(Kind k, bool baseline = false) {
        TestWorld t;
        t.world.system<SoundLibrary>().setFolder((root / "sounds").string());
        t.world.system<TextureLibrary>().setFolder((root / "textures").string());
        t.world.system<MeshLibrary>().setFolder((root / "meshes").string());
        const SceneBuild built = SceneFiles::load(t.world, fileOf(Kind::Scene).string());
        const std::string file = fileOf(k).string();
        if (k == Kind::Template || k == Kind::Scene) {
            for (const SceneFault& fault : built.faults)
                if (fault.text().find(file) != std::string::npos && !built.ok()) return Refused;
            std::fprintf(stderr, "not refused with a line naming %s\n", file.c_str());
            return Wrong;
        }
        if (!built.ok()) {
            for (const SceneFault& fault : built.faults) std::fprintf(stderr, "refused: %s\n", fault.text().c_str());
            return Wrong;
        }
        bool standIn = false;
        if (SoundClipRef clip = t.world.system<SoundLibrary>().find("step")) {
            clip->readSamples(t.world.log);
            standIn |= k == Kind::Sound && clip->samples() != std::vector<std::int16_t>(800, 1000);
        }
        if (const TextureLibrary::Entry* picture = t.world.system<TextureLibrary>().find("wood"))
            standIn |= k == Kind::Picture && picture->image.rgba == TextureLibrary::standIn().rgba;
        if (MeshRef mesh = t.world.system<MeshLibrary>().find("figure"))
            standIn |= k == Kind::Mesh && mesh->positions == MeshLibrary::standIn()->positions;
        if (MovieRef movie = t.world.system<MovieFiles>().find("intro")) standIn |= k == Kind::Video && movie->empty();
        t.step(2);  // the players start: a stand-in must not add an error of its own
        Font font;
        standIn |= !font.load(Font::defaultPath(), t.world.log) && k == Kind::Font;
        // A WAV file cut short plays what it holds, with a warning instead of the error.
        const int errors = t.world.log.count(LogLevel::Error) + t.world.log.count(LogLevel::Warning);
        if (baseline) return errors == 0 && !standIn ? PlayedOn : Wrong;
        if (!standIn || errors != 1 || t.logCount(file) != 1) {
            std::fprintf(stderr, "stand-in %d, %d errors, the file named %d times:\n", standIn, errors, t.logCount(file));
            for (const auto& line : t.world.log.lines()) std::fprintf(stderr, "  %s\n", line.text.c_str());
            return Wrong;
        }
        return PlayedOn;
    }

    // play() in a child process, killed when it takes longer than the deadline.
    Outcome playApart(Kind k) {
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0) ::_exit(play(k));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        int status = 0;
        while (::waitpid(child, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                return Hung;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) > Wrong) return Crashed;
        return static_cast<Outcome>(WEXITSTATUS(status));
    }
};

TEST_F(DamagedContentTest, EveryDamageOfEveryFileGivesAStandInOrARefusalNamingTheFile) {
    writeGoodContent();
    for (Kind k : {Kind::Sound, Kind::Picture, Kind::Mesh, Kind::Video, Kind::Font})
        ASSERT_EQ(play(k, true), PlayedOn) << name(k) << ": the good content plays with no error and no stand-in";

    std::map<Outcome, int> counts;
    int cases = 0;
    for (Kind k : {Kind::Sound, Kind::Picture, Kind::Mesh, Kind::Video, Kind::Font, Kind::Template, Kind::Scene}) {
        for (Damage d : {Damage::Empty, Damage::Truncated, Damage::RandomBytes, Damage::Folder, Damage::LinkToZero,
                         Damage::LinkToRandom, Damage::NamedPipe, Damage::Huge}) {
            SCOPED_TRACE(std::string(name(k)) + " " + name(d));
            writeGoodContent();
            damage(k, d);
            const Outcome outcome = playApart(k);
            const bool sceneFile = k == Kind::Template || k == Kind::Scene;
            EXPECT_EQ(outcome, sceneFile ? Refused : PlayedOn);
            ++counts[outcome];
            ++cases;
        }
    }
    std::printf("%d cases: %d refused with a clear line, %d played on with a stand-in, %d wrong, %d crashed, %d hung\n",
                cases, counts[Refused], counts[PlayedOn], counts[Wrong], counts[Crashed], counts[Hung]);
}

}  // namespace
}  // namespace eb
