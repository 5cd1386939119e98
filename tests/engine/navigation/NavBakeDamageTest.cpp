// A damaged bake of the level "Scene" never reaches Detour: each one is refused, named in one log
// line, and rebuilt. Damage at random places goes through the checksum; edits that keep the
// checksum right (a file made by hand) go through the settings and tile checks.

#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/navigation/NavBakeFile.h"
#include "engine/navigation/Navigation.h"
#include "engine/scene/EngineComponents.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneNavigation.h"
#include "engine/testing/TestScenes.h"
#include "engine/testing/TestWorld.h"
#include "game/GameComponents.h"

namespace eb {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Where the parts of a bake lie, from its own sizes.
constexpr std::size_t kCacheParams = navbake::kHeaderSize;      // dtTileCacheParams: 13 words
constexpr std::size_t kMaxTilesWord = kCacheParams + 11 * 4;
constexpr std::size_t kMaxObstaclesWord = kCacheParams + 12 * 4;
constexpr std::size_t kMeshMaxTilesWord = kCacheParams + 13 * 4 + 5 * 4;  // dtNavMeshParams: orig, w, h, maxTiles
constexpr std::size_t kFirstLayer = kCacheParams + 13 * 4 + 7 * 4 + 4;    // after the layer count: its size, then its bytes

std::uint32_t word(const Bytes& b, std::size_t at) {
    std::uint32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
void setWord(Bytes& b, std::size_t at, std::uint32_t v) { std::memcpy(b.data() + at, &v, 4); }

// The first built tile's bytes: past every layer's size and bytes, the built count and a size.
std::size_t firstMeshTile(const Bytes& b) {
    std::size_t at = kFirstLayer;
    for (std::uint32_t i = 0, n = word(b, kFirstLayer - 4); i < n; ++i) at += 4 + word(b, at);
    return at + 8;
}

// The same bytes with the checksum made right again, as a hand-made file would be.
Bytes resealed(const Bytes& b) {
    std::uint64_t hash = 0;
    std::memcpy(&hash, b.data() + 8, 8);
    return navbake::seal(hash, std::span(b).subspan(navbake::kHeaderSize));
}

class NavBakeDamageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        registerEngineComponents();
        game::registerGameComponents();
        world_ = new TestWorld();
        const SceneFile file = SceneFile::read(scenePath("Scene"));
        ASSERT_TRUE(file.navigation);
        std::vector<SceneFault> faults;
        settings_ = SceneNavigation::read(*file.navigation, file.file, faults);
        ASSERT_TRUE(faults.empty());
        const SceneBuild built = SceneLoader::build(world_->world, file);
        ASSERT_TRUE(built.ok()) << faultsText(built);
        std::string error;
        ASSERT_TRUE(SceneNavigation::bake(world_->world, settings_, path(), error)) << error;
        std::ifstream in(path(), std::ios::binary);
        baked_ = new Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_GT(baked_->size(), 100000u);
    }
    // A suite whose set-up failed would only skip its tests: fail each instead.
    void SetUp() override { ASSERT_TRUE(baked_ && !baked_->empty()) << "the level's bake was not made"; }

    static void TearDownTestSuite() {
        std::filesystem::remove(path());
        delete world_;
        delete baked_;
    }
    static std::string path() {
        return (std::filesystem::temp_directory_path() / ("eightbooks-navbake-" + std::to_string(::getpid()) + ".nav")).string();
    }

    // Writes the bytes as the bake, loads the level's mesh from it; the log lines it gave.
    struct Outcome {
        Navigation::BakedLoad how;
        std::vector<std::string> lines;
    };
    Outcome load(const Bytes& bytes) {
        std::ofstream(path(), std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        const std::size_t before = world_->world.log.lines().size();
        Outcome out{SceneNavigation::load(world_->world, "Scene", settings_, path()), {}};
        const auto& lines = world_->world.log.lines();
        for (std::size_t i = before; i < lines.size(); ++i) out.lines.push_back(lines[i].text);
        return out;
    }

    // Refused, said in one line, and the mesh there again: the house's hall is walkable.
    void expectRebuilt(const Bytes& bytes, const std::string& what, const std::string& why = "") {
        const Outcome o = load(bytes);
        EXPECT_NE(o.how, Navigation::BakedLoad::Loaded) << what;
        ASSERT_EQ(o.lines.size(), 1u) << what;
        EXPECT_NE(o.lines[0].find("navigation mesh of 'Scene'"), std::string::npos) << o.lines[0];
        EXPECT_NE(o.lines[0].find("; rebuilt it"), std::string::npos) << o.lines[0];
        if (!why.empty()) {
            EXPECT_NE(o.lines[0].find(why), std::string::npos) << what << ": " << o.lines[0];
        }
        Navigation& nav = world_->world.system<Navigation>();
        EXPECT_TRUE(nav.isBuilt()) << what;
        EXPECT_TRUE(nav.findPath(kEntrance, kExit).complete) << what;
    }

    // The hall runs from the entrance (west) to the exit (east).
    static constexpr glm::vec3 kEntrance{2, 0, -4};
    static constexpr glm::vec3 kExit{22, 0, -4};

    static TestWorld* world_;
    static Bytes* baked_;
    static NavSettings settings_;
};

TestWorld* NavBakeDamageTest::world_ = nullptr;
Bytes* NavBakeDamageTest::baked_ = nullptr;
NavSettings NavBakeDamageTest::settings_;

TEST_F(NavBakeDamageTest, TheWholeBakeLoadsSilently) {
    const Outcome o = load(*baked_);
    EXPECT_EQ(o.how, Navigation::BakedLoad::Loaded);
    EXPECT_TRUE(o.lines.empty());
    EXPECT_TRUE(world_->world.system<Navigation>().findPath(kEntrance, kExit).complete);
}

TEST_F(NavBakeDamageTest, RandomDamageIsFoundAndRebuilt) {
    struct Case {
        int bytesChanged;
        std::uint32_t seed;
        bool headerOnly;
    };
    const Case cases[] = {{4, 1, false},   {4, 2, false},  {4, 3, false},   {16, 4, false},  {16, 5, false},
                          {256, 6, false}, {256, 7, false}, {1, 8, true},   {4, 9, true},    {24, 10, true}};
    for (const Case& c : cases) {
        std::mt19937 random(c.seed);
        Bytes bytes = *baked_;
        const std::size_t reach = c.headerOnly ? navbake::kHeaderSize : bytes.size();
        for (int i = 0; i < c.bytesChanged; ++i) {
            const std::size_t at = std::uniform_int_distribution<std::size_t>(0, reach - 1)(random);
            bytes[at] ^= static_cast<std::uint8_t>(std::uniform_int_distribution<int>(1, 255)(random));
        }
        expectRebuilt(bytes, std::to_string(c.bytesChanged) + " bytes changed, seed " + std::to_string(c.seed));
    }
}

TEST_F(NavBakeDamageTest, CutShortOrLongerIsFoundAndRebuilt) {
    const std::size_t size = baked_->size();
    for (const std::size_t keep : {std::size_t{3}, navbake::kHeaderSize - 1, navbake::kHeaderSize, kFirstLayer + 10,
                                   size / 2, size - 1}) {
        const Bytes cut(baked_->begin(), baked_->begin() + static_cast<std::ptrdiff_t>(keep));
        expectRebuilt(cut, "cut to " + std::to_string(keep) + " bytes");
    }
    Bytes longer = *baked_;
    longer.insert(longer.end(), {0, 0, 0, 0});
    expectRebuilt(longer, "four bytes more");
    // Cut and sealed again: the checksum holds, the tiles run out.
    expectRebuilt(resealed(Bytes(baked_->begin(), baked_->begin() + static_cast<std::ptrdiff_t>(size / 2))),
                  "half, sealed again", "is cut short");
}

TEST_F(NavBakeDamageTest, SettingsOtherThanTheBuildsAreRefused) {
    // Detour sizes its tables by these: once 2.2 GB and a crash for four bytes.
    struct Case {
        const char* what;
        std::size_t at;
        std::uint32_t value;
    };
    const Case cases[] = {{"maxObstacles 20,000,000", kMaxObstaclesWord, 20'000'000},
                          {"maxObstacles INT_MAX", kMaxObstaclesWord, INT_MAX},
                          {"maxObstacles one more", kMaxObstaclesWord, word(*baked_, kMaxObstaclesWord) + 1},
                          {"maxTiles of the cache", kMaxTilesWord, 1 << 20},
                          {"maxTiles of the mesh", kMeshMaxTilesWord, 1 << 20},
                          {"both maxTiles", kMaxTilesWord, 1 << 20}};
    for (const Case& c : cases) {
        Bytes bytes = *baked_;
        setWord(bytes, c.at, c.value);
        if (std::string(c.what) == "both maxTiles") setWord(bytes, kMeshMaxTilesWord, c.value);
        expectRebuilt(resealed(bytes), c.what, "its settings are not the ones a build of this scene uses");
    }
}

TEST_F(NavBakeDamageTest, TilesWhoseCountsOrIndicesDoNotFitTheirDataAreRefused) {
    const Bytes& b = *baked_;
    // The first layer's header, and the first built tile's header and parts, as Detour lays them out.
    constexpr std::size_t kLayerWidth = 4 * 5 + 4 * 6 + 2 * 2;  // of a 56-byte header: then heights, areas, links
    constexpr std::size_t kPolyCount = 24, kVertCount = 28, kMaxLinks = 32, kDetailMeshes = 36, kDetailVerts = 40,
                          kDetailTris = 44, kBvNodes = 48;
    const std::size_t tile = firstMeshTile(b);
    ASSERT_EQ(word(b, tile), static_cast<std::uint32_t>('D' << 24 | 'N' << 16 | 'A' << 8 | 'V')) << "the first built tile";
    const std::size_t polys = tile + 100 + 12 * word(b, tile + kVertCount);  // a 100-byte header, then the vertices
    const std::size_t detailTris = polys + 32 * word(b, tile + kPolyCount) + 12 * word(b, tile + kMaxLinks) +
                                   12 * word(b, tile + kDetailMeshes) + 12 * word(b, tile + kDetailVerts);
    struct Case {
        const char* what;
        std::size_t at;
        std::uint32_t value;
        int width;  // bytes written
        const char* why;
    };
    const Case cases[] = {
        {"the layer count", kFirstLayer - 4, word(b, kFirstLayer - 4) + 1, 4, "layer 116"},
        {"a layer's width", kFirstLayer + 4 + kLayerWidth, 255, 1, "its size is not the grid's tile size"},
        {"a layer's size", kFirstLayer, word(b, kFirstLayer) - 4, 4, "its size is not a layer's"},
        {"a layer's cell area", kFirstLayer + 4 + 56 + 64 * 64 + 5, 7, 1, "a cell has an unknown area"},
        {"a tile's polygon count", tile + kPolyCount, word(b, tile + kPolyCount) + 1, 4, "polygon counts"},
        {"a tile's vertex count", tile + kVertCount, 1 << 30, 4, "a count in its header is out of range"},
        {"a tile's link count of 0", tile + kMaxLinks, 0, 4, "its counts do not add up to its size"},
        {"a tile's detail triangles", tile + kDetailTris, word(b, tile + kDetailTris) + 7, 4, "do not add up"},
        {"a tile's search tree", tile + kBvNodes, word(b, tile + kBvNodes) + 3, 4, "do not add up"},
        {"a polygon's vertex", polys + 4, 0xffff, 2, "polygon 0 names a vertex it does not have"},
        {"a polygon's neighbour", polys + 16, 0x7fff, 2, "polygon 0 names a neighbour it does not have"},
        {"a polygon's corner count", polys + 30, 7, 1, "polygon 0 is not one our build makes"},
        {"a vertex", tile + 100, 0x7fc00000, 4, "a vertex is not a number"},
        {"a detail triangle's corner", detailTris, 200, 1, "detail mesh 0 names a vertex it does not have"},
    };
    ASSERT_EQ(word(b, kCacheParams + 20), 64u) << "the layers' width, which the cell offset above assumes";
    for (const Case& c : cases) {
        Bytes bytes = b;
        std::memcpy(bytes.data() + c.at, &c.value, static_cast<std::size_t>(c.width));
        expectRebuilt(resealed(bytes), c.what, c.why);
    }
}

}  // namespace
}  // namespace eb
