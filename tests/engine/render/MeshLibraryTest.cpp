// Meshes by content name, their file, and the scene-file field that names them.

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/render/MeshFile.h"
#include "engine/render/MeshLibrary.h"
#include "tests/engine/core/ContentLibraryFixture.h"

namespace eb {
namespace {

// Built-in shapes are encoded, damaged and decoded, then looked up through the library as files,
// as primitives and as meshes added by hand. A failed decode shows in its problem text, a failed
// lookup in a null result and a log line. The fixture's library is also the one the world's asset
// fields search, so a mesh added to it can be assigned by name.
class MeshLibraryTest : public ContentLibraryFixture<MeshLibrary> {};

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
    // The tag fills bytes 0 to 7, so byte 11 is the top byte of a little-endian count after it,
    // which becomes at least 0x7f000000.
    hugeCount[11] = 0x7f;
    auto notOurs = bytes;
    notOurs[0] = 'X';
    for (const auto& damaged : {shortened, pastTheEnd, hugeCount, notOurs, std::vector<std::uint8_t>{}}) {
        // Without this, the message from the previous case would satisfy the check even if this
        // one reported nothing.
        problem.clear();
        EXPECT_TRUE(decodeMesh(damaged, problem).positions.empty());
        EXPECT_NE(problem, "");
    }
}

// Damage may land in a coordinate and leave a usable mesh, so refusal is not demanded; what must
// hold is that the decoder's verdict agrees with the mesh's own. The fixed seed repeats the same
// 500 rounds on every run.
TEST_F(MeshLibraryTest, RandomDamageGivesADrawableMeshOrNone) {
    const auto good = encodeMesh(Mesh::make(PrimitiveShape::Sphere));
    Random random;
    random.seed(7);
    for (int round = 0; round < 500; ++round) {
        auto bytes = good;
        const int hits = random.range(1, 8);
        for (int h = 0; h < hits; ++h)
            bytes[static_cast<std::size_t>(random.range(0, static_cast<int>(bytes.size())))] = static_cast<std::uint8_t>(random.range(0, 256));
        // Every fifth round, 100 in all, also cuts the file short, possibly to nothing.
        if (round % 5 == 0) bytes.resize(static_cast<std::size_t>(random.range(0, static_cast<int>(bytes.size()))));
        std::string problem;
        const Mesh m = decodeMesh(bytes, problem);
        EXPECT_EQ(problem.empty(), m.problem().empty()) << "round " << round;
    }
}

TEST_F(MeshLibraryTest, FindsFilesAndPrimitivesByNameAndLogsMissingOnce) {
    writeFile("motherArm.ebmesh", encodeMesh(Mesh::make(PrimitiveShape::Capsule)));
    // The eight-byte tag is whole but only one byte follows, so the header ends too early.
    writeFile("broken.ebmesh", {'E', 'B', 'M', 'E', 'S', 'H', '1', 0, 9});
    const MeshRef arm = library.find("motherArm");
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->triangleCount(), Mesh::make(PrimitiveShape::Capsule).triangleCount());
    // A second lookup must give the same object, not another copy read from the file.
    EXPECT_EQ(library.find("motherArm"), arm);
    EXPECT_EQ(library.nameOf(arm.get()), "motherArm");
    EXPECT_EQ(library.find("Sphere"), Mesh::primitive(PrimitiveShape::Sphere));

    // Each name is asked for twice so that the counts of 1 below prove the repeat stays silent.
    for (const char* bad : {"missing", "../motherArm"}) {
        EXPECT_EQ(library.find(bad), nullptr) << bad;
        EXPECT_EQ(library.find(bad), nullptr) << bad;
    }
    // A file that is there but damaged gives the small box, under its own name.
    const MeshRef broken = library.find("broken");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(library.find("broken"), broken);
    EXPECT_EQ(broken->triangleCount(), Mesh::make(PrimitiveShape::Box).triangleCount());
    EXPECT_FLOAT_EQ(broken->positions[0].x * 4, Mesh::make(PrimitiveShape::Box).positions[0].x);
    EXPECT_EQ(library.nameOf(broken.get()), "broken");
    EXPECT_EQ(t.logCount("mesh 'missing' not found"), 1);
    EXPECT_EQ(t.logCount("broken.ebmesh cannot be read: its header is damaged; a small box is drawn instead"), 1);
    EXPECT_EQ(t.logCount("mesh '../motherArm' is not a plain content name"), 1);

    // A mesh without triangles is turned away when added, so its name stays unknown.
    library.add("empty", Mesh{});
    EXPECT_TRUE(t.logged("mesh 'empty' is not drawable"));
    EXPECT_FALSE(library.has("empty"));
}

TEST_F(MeshLibraryTest, AssetFieldsNameMeshesByContentName) {
    library.add("babyJaw", Mesh::make(PrimitiveShape::Box));
    MeshRef mesh;
    AssetField meshField = meshAsset(t.world, mesh);
    EXPECT_TRUE(meshField.assign("babyJaw"));
    EXPECT_EQ(meshField.name(), "babyJaw");
    EXPECT_TRUE(meshField.assign("Cylinder"));
    EXPECT_EQ(meshField.name(), "Cylinder");
    // A failed assignment leaves the earlier mesh in place, while the empty name below succeeds
    // and clears the field.
    EXPECT_FALSE(meshField.assign("nope"));
    EXPECT_EQ(meshField.name(), "Cylinder");
    EXPECT_TRUE(meshField.assign(""));
    EXPECT_EQ(mesh, nullptr);

}

}  // namespace
}  // namespace eb
