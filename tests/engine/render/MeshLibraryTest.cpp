// Meshes by content name and their file, and the asset fields of meshes and pictures.

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/render/MeshFile.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/TextureLibrary.h"
#include "engine/testing/TestWorld.h"

namespace eb {
namespace {

namespace fs = std::filesystem;

class MeshLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("eb-meshes-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        library.setFolder(folder.string());
    }
    void TearDown() override { fs::remove_all(folder); }

    void writeFile(const std::string& file, const std::vector<std::uint8_t>& bytes) {
        std::ofstream out(folder / file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    TestWorld t;
    MeshLibrary& library = t.world.system<MeshLibrary>();
    fs::path folder;
};

TEST_F(MeshLibraryTest, FileRoundTripsAndDamageIsRefused) {
    const Mesh box = Mesh::make(PrimitiveShape::Box);
    const auto bytes = encodeMesh(box);
    std::string problem;
    const Mesh back = decodeMesh(bytes, problem);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(back.positions, box.positions);
    EXPECT_EQ(back.normals, box.normals);
    EXPECT_EQ(back.uvs, box.uvs);
    EXPECT_EQ(back.indices, box.indices);

    const std::vector<std::uint8_t> shortened(bytes.begin(), bytes.end() - 1);
    auto pastTheEnd = bytes;
    pastTheEnd[pastTheEnd.size() - 4] = 0xff;  // the last index points nowhere
    auto hugeCount = bytes;
    hugeCount[11] = 0x7f;
    auto notOurs = bytes;
    notOurs[0] = 'X';
    for (const auto& damaged : {shortened, pastTheEnd, hugeCount, notOurs, std::vector<std::uint8_t>{}}) {
        problem.clear();
        EXPECT_TRUE(decodeMesh(damaged, problem).positions.empty());
        EXPECT_NE(problem, "");
    }
}

TEST_F(MeshLibraryTest, FindsFilesAndPrimitivesByNameAndLogsMissingOnce) {
    writeFile("motherArm.ebmesh", encodeMesh(Mesh::make(PrimitiveShape::Capsule)));
    writeFile("broken.ebmesh", {'E', 'B', 'M', 'E', 'S', 'H', '1', 0, 9});
    const MeshRef arm = library.find("motherArm");
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->triangleCount(), Mesh::make(PrimitiveShape::Capsule).triangleCount());
    EXPECT_EQ(library.find("motherArm"), arm);
    EXPECT_EQ(library.nameOf(arm.get()), "motherArm");
    EXPECT_EQ(library.find("sphere"), Mesh::primitive(PrimitiveShape::Sphere));

    for (const char* bad : {"missing", "broken", "../motherArm"}) {
        EXPECT_EQ(library.find(bad), nullptr) << bad;
        EXPECT_EQ(library.find(bad), nullptr) << bad;
    }
    EXPECT_EQ(t.logCount("mesh 'missing' not found"), 1);
    EXPECT_EQ(t.logCount("broken.ebmesh cannot be read: its header is damaged"), 1);
    EXPECT_EQ(t.logCount("mesh '../motherArm' is not a plain content name"), 1);

    library.add("empty", Mesh{});
    EXPECT_TRUE(t.logged("mesh 'empty' is not drawable"));
    EXPECT_FALSE(library.has("empty"));
}

TEST_F(MeshLibraryTest, AssetFieldsNameMeshesAndPictures) {
    library.add("babyJaw", Mesh::make(PrimitiveShape::Box));
    MeshRef mesh;
    AssetField meshField = meshAsset(t.world, mesh);
    EXPECT_TRUE(meshField.assign("babyJaw"));
    EXPECT_EQ(meshField.name(), "babyJaw");
    EXPECT_TRUE(meshField.assign("cylinder"));
    EXPECT_EQ(meshField.name(), "cylinder");
    EXPECT_FALSE(meshField.assign("nope"));
    EXPECT_EQ(meshField.name(), "cylinder");
    EXPECT_TRUE(meshField.assign(""));
    EXPECT_EQ(mesh, nullptr);

    t.world.system<TextureLibrary>().add("wood", Image::filled(2, 2, {0.4f, 0.3f, 0.2f, 1}));
    std::string texture = "before";
    AssetField textureField = textureAsset(t.world, texture, Need::Required);
    EXPECT_STREQ(textureField.kind, "texture");
    EXPECT_FALSE(textureField.assign("noSuchPicture"));
    EXPECT_EQ(texture, "before");
    EXPECT_TRUE(textureField.assign("wood"));
    EXPECT_EQ(textureField.name(), "wood");
}

}  // namespace
}  // namespace eb
