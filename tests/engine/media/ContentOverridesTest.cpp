// The designer's override folder: a recorded sound, a painted picture and a modelled mesh
// dropped there replace the made asset of that name, with a line saying so; an override that
// cannot be read is named in one error and the made asset is used instead.

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/audio/SoundLibrary.h"
#include "engine/core/ContentFolder.h"
#include "engine/render/GltfFile.h"
#include "engine/render/Image.h"
#include "engine/render/MeshFile.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/TextureLibrary.h"
#include "engine/testing/TestWorld.h"
#include "tests/engine/audio/OggEncoder.h"
#include "tests/engine/audio/SoundTestKit.h"
#include "tests/engine/render/GltfSample.h"

namespace eb {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Encodes one plain-coloured square picture by writing it to a scratch file and reading the bytes
// back. The scratch file lies in the folder given, which the tests make the root and not made/ or
// overrides/, so no library finds it as an asset; each call overwrites the last one's file.
Bytes png(const fs::path& folder, int side, glm::vec4 color) {
    const fs::path path = folder / "picture.png";
    Log log;
    Image::filled(side, side, color).writePng(path.string(), log);
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Each test gets its own folder tree under the temporary folder, named after the test. The three
// libraries of the world are pointed at made/, while the override folder is set outside the world,
// so a second world made by a test looks in the same overrides/.
class ContentOverridesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        root = fs::temp_directory_path() / ("eb-overrides-" + test);
        // An earlier run that was stopped may have left files here, and a stale override would
        // change what the libraries find.
        fs::remove_all(root);
        fs::create_directories(root / "made");
        fs::create_directories(root / "overrides");
        setOverrideFolder((root / "overrides").string());
        t.world.system<SoundLibrary>().setFolder((root / "made").string());
        t.world.system<TextureLibrary>().setFolder((root / "made").string());
        t.world.system<MeshLibrary>().setFolder((root / "made").string());
        // The made assets: a short tone, a black picture of 4 pixels, a unit box.
        std::vector<std::int16_t> pcm(441, 1000);
        // The made assets are told from the overrides by size: this tone has 441 frames (10 ms at
        // 44100), the picture is 2 wide, the mesh is a box.
        write("made/step.wav", encodeWav(pcm, 1, 44100));
        write("made/wood.png", png(root, 2, {0, 0, 0, 1}));
        write("made/key.ebmesh", encodeMesh(Mesh::make(PrimitiveShape::Box)));
    }
    void TearDown() override {
        // The override folder does not belong to the world, so without this it would still name
        // the folder removed on the next line when a later test runs.
        setOverrideFolder("");
        fs::remove_all(root);
    }
    // The file is given relative to the root, with its subfolder, which must exist already since a
    // stream makes no folders. The stream closes on return, so the bytes are on disk before a
    // library reads them.
    void write(const std::string& file, const Bytes& bytes) {
        std::ofstream out(root / file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::string overridePath(const char* file) const { return (root / "overrides" / file).string(); }

    TestWorld t;
    fs::path root;
};

TEST_F(ContentOverridesTest, EachKindIsReplacedByItsOverride) {
    const std::vector<float> recorded = soundtest::sine(0.5f, 220, 22050);
    write("overrides/step.ogg", oggtest::encodeOgg(recorded, 22050));
    write("overrides/wood.png", png(root, 8, {1, 0, 0, 1}));
    // Overrides match by name and not by extension: key.glb stands in for key.ebmesh, as step.ogg
    // does for step.wav.
    write("overrides/key.glb", gltfsample::glb());

    const SoundClipRef step = t.world.system<SoundLibrary>().find("step");
    ASSERT_NE(step, nullptr);
    // The made tone has a rate of 44100, so 22050 can only come from the recording.
    EXPECT_EQ(step->sampleRate(), 22050);
    EXPECT_EQ(step->frames(), recorded.size());
    EXPECT_EQ(t.logCount("sound 'step' taken from the override " + overridePath("step.ogg")), 1);

    auto& pictures = t.world.system<TextureLibrary>();
    const TextureLibrary::Entry* wood = pictures.find("wood");
    ASSERT_NE(wood, nullptr);
    EXPECT_EQ(wood->image.width, 8);
    // Pixel (3, 3) lies outside the made 2 by 2 picture. Exact comparison works because 0 and 1
    // are the two ends of a channel's range.
    EXPECT_EQ(wood->image.pixel(3, 3), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(t.logCount("texture 'wood' taken from the override"), 1);

    // The triangle in our axes: x mirrored, the node's lift kept, wound so that its face's
    // normal (as our own meshes make it) is the one read.
    const MeshRef key = t.world.system<MeshLibrary>().find("key");
    ASSERT_NE(key, nullptr);
    ASSERT_EQ(key->positions.size(), 3u);
    EXPECT_EQ(key->positions[1], glm::vec3(-1, 2, 0));
    EXPECT_EQ(key->positions[2], glm::vec3(0, 3, 0));
    // Normals are built afresh from the loaded positions and winding, to compare with those read
    // from the file. A dot product near 1 means they agree; a triangle wound the wrong way round
    // would give -1.
    const Mesh flat = Mesh::fromTriangles(key->positions, key->indices);
    for (const glm::vec3& n : key->normals) EXPECT_NEAR(glm::dot(n, flat.normals[0]), 1.0f, 1e-5f);
    EXPECT_EQ(t.logCount("mesh 'key' taken from the override"), 1);
    EXPECT_EQ(t.world.log.count(LogLevel::Error), 0);
}

TEST_F(ContentOverridesTest, ABrokenOverrideIsNamedAndTheMadeAssetIsUsed) {
    struct Case {
        const char* file;
        Bytes bytes;
        const char* why;
    };
    // The first three start with their format's right signature and then break off or turn to
    // nonsense, so the signature alone must not be enough. The last asks for 30 positions of 12
    // bytes, 360 bytes, where a triangle has 36; it is also a binary model under the name .gltf,
    // and must still be read as far as its accessors.
    const std::vector<Case> cases = {
        {"step.ogg", {'O', 'g', 'g', 'S', 0, 2, 0}, "not an Ogg Vorbis stream"},
        {"wood.png", {0x89, 'P', 'N', 'G', 1, 2, 3}, "not a PNG picture"},
        {"key.glb", {'g', 'l', 'T', 'F', 2, 0, 0, 0}, "its binary header is damaged"},
        // An accessor that reads past the buffer's end.
        {"key.gltf", gltfsample::glb(R"([{"bufferView":0,"componentType":5126,"count":30,"type":"VEC3"},
                             {"bufferView":1,"componentType":5123,"count":3,"type":"SCALAR"}])"),
         "accessor 0 points past its buffer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // A new world has a new log, so the counts of 1 below belong to this case alone.
        TestWorld fresh;
        fresh.world.system<SoundLibrary>().setFolder((root / "made").string());
        fresh.world.system<TextureLibrary>().setFolder((root / "made").string());
        fresh.world.system<MeshLibrary>().setFolder((root / "made").string());
        // Takes away the previous case's file, or key.glb would still lie beside key.gltf in the
        // last case. Removing a file that is not there is no error.
        for (const char* other : {"step.ogg", "wood.png", "key.glb", "key.gltf"}) fs::remove(root / "overrides" / other);
        write(std::string("overrides/") + c.file, c.bytes);

        const SoundClipRef step = fresh.world.system<SoundLibrary>().find("step");
        ASSERT_NE(step, nullptr);
        EXPECT_EQ(step->frames(), 441u);
        const TextureLibrary::Entry* wood = fresh.world.system<TextureLibrary>().find("wood");
        ASSERT_NE(wood, nullptr);
        EXPECT_EQ(wood->image.width, 2);
        const MeshRef key = fresh.world.system<MeshLibrary>().find("key");
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->positions.size(), Mesh::make(PrimitiveShape::Box).positions.size());

        // All three assets were asked for, but only one has an override, so the other two must
        // come from made/ without an error.
        EXPECT_EQ(fresh.world.log.count(LogLevel::Error), 1);
        EXPECT_EQ(fresh.logCount("override " + overridePath(c.file) + " cannot be used: " + c.why), 1);
        EXPECT_EQ(fresh.logCount("is used"), 1);
    }
}

// Damaged glTF of the kinds a loader trusts at its peril: each is refused with a reason.
TEST(GltfFileTest, DamagedModelsAreRefusedWithAReason) {
    struct Case {
        const char* what;
        std::string accessors;
        const char* why;
    };
    const std::string positions = R"({"bufferView":0,"componentType":5126,"count":3,"type":"VEC3"})";
    const std::string indices = R"({"bufferView":1,"componentType":5123,"count":3,"type":"SCALAR"})";
    // In the first case the indices are read from the positions' own buffer view, 12 bytes in, so
    // halves of the second vertex's floats are taken as indices, and the last valid one is 2. In
    // the last case 4,000,000,000 fits an unsigned 32-bit number but not a signed one, and at 12
    // bytes each it asks for 48,000,000,000 bytes.
    for (const Case& c : std::vector<Case>{
             {"an index past the last vertex", "[" + positions + R"(,{"bufferView":0,"componentType":5123,"count":3,"type":"SCALAR","byteOffset":12}])",
              "points past the last vertex"},
             {"a missing buffer view", R"([{"bufferView":7,"componentType":5126,"count":3,"type":"VEC3"},)" + indices + "]",
              "no plain buffer view"},
             {"positions that are not floats", R"([{"bufferView":0,"componentType":5121,"count":3,"type":"VEC3"},)" + indices + "]",
              "is not of 3 floats"},
             {"a huge count", R"([{"bufferView":0,"componentType":5126,"count":4000000000,"type":"VEC3"},)" + indices + "]",
              "points past its buffer"},
         }) {
        SCOPED_TRACE(c.what);
        // The process id keeps test runs going on side by side from writing each other's file.
        const fs::path path = fs::temp_directory_path() / ("eb-gltf-damaged-" + std::to_string(getpid()) + ".glb");
        const Bytes bytes = gltfsample::glb(c.accessors);
        // The unnamed stream is closed at the end of this statement, so the file is complete when
        // readGltf opens it.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        std::string problem;
        const Mesh mesh = readGltf(path, problem);
        EXPECT_TRUE(mesh.positions.empty());
        EXPECT_NE(problem.find(c.why), std::string::npos) << problem;
        fs::remove(path);
    }
    // JSON nested past any model's need is refused before it is parsed.
    const fs::path deep = fs::temp_directory_path() / "eb-gltf-deep.gltf";
    // A parser that calls itself for each level could run out of stack on 100,000 brackets, so the
    // depth has to be limited first.
    std::ofstream(deep) << std::string(100000, '[') << std::string(100000, ']');
    std::string problem;
    EXPECT_TRUE(readGltf(deep, problem).positions.empty());
    EXPECT_NE(problem.find("nested more than 64 deep"), std::string::npos) << problem;
    fs::remove(deep);
}

}  // namespace
}  // namespace eb
