/*
 * Checks when a navigation mesh baked to disk is used for a scene and when it is built anew. A
 * bake writes the mesh of a small level to a file, and a load then builds the same level in
 * another world and asks for that file. Moving one wall between the two makes the file stale,
 * while cutting, growing or replacing it stands for damage on disk. The result code, the count of
 * log lines and a path across the level tell which way a load went. The last test covers settings
 * that the scene file gets wrong.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/navigation/Navigation.h"
#include "engine/scene/EngineComponents.h"
#include "engine/scene/SceneFiles.h"
#include "engine/scene/SceneNavigation.h"
#include "engine/testing/TestWorld.h"

namespace eb {
namespace {

// Two rooms' floors joined by a strip, and a wall; wallX moves the wall.
std::string level(float wallX) {
    // With scale as the full size, the floors' tops lie at y = 0 (-0.1 plus half of 0.2), FloorA
    // spans x -5 to 5, Strip 5 to 11 and FloorB 11 to 21. A path from x = -3 to x = 19 therefore
    // has to cross the strip. The wall covers z 1 to 5, so it leaves the line along z = 0 open at
    // either place the tests put it.
    return R"({"navigation": {"agentRadius": 0.3, "cellSize": 0.3},
      "objects": [
        {"name": "FloorA", "position": [0, -0.1, 0], "scale": [10, 0.2, 10], "components": [{"type": "Collider"}]},
        {"name": "FloorB", "position": [16, -0.1, 0], "scale": [10, 0.2, 10], "components": [{"type": "Collider"}]},
        {"name": "Strip", "position": [8, -0.1, 0], "scale": [6, 0.2, 2], "components": [{"type": "Collider"}]},
        {"name": "Wall", "position": [)" +
           std::to_string(wallX) + R"(, 1.5, 3], "scale": [0.2, 3, 4], "components": [{"type": "Collider"}]}
      ]})";
}

class SceneNavigationTest : public ::testing::Test {
protected:
    // Runs before each test, so none sees the bake of another. The folder is cleared first because
    // an earlier run that broke off may have left one under the same process number.
    SceneNavigationTest() {
        registerEngineComponents();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    ~SceneNavigationTest() override { std::filesystem::remove_all(folder); }

    // Loads the level into a fresh world, as a scene load does; how the mesh came.
    Navigation::BakedLoad load(TestWorld& t, float wallX) {
        const SceneFile file = SceneFile::parse(level(wallX), "Level.json", ".");
        std::vector<SceneFault> faults;
        const NavSettings settings = SceneNavigation::read(*file.navigation, file.file, faults);
        // EXPECT and not ASSERT here, since the fatal form can only be used in a function that
        // returns void.
        EXPECT_TRUE(faults.empty());
        EXPECT_TRUE(SceneLoader::build(t.world, file).ok());
        return SceneNavigation::load(t.world, "Level", settings, baked());
    }

    // Uses a world of its own, so a later load can get the mesh only through the file. Settings
    // come from the same level text as in load(), which leaves wallX as the sole difference
    // between a bake and a load.
    void bake(float wallX) {
        TestWorld t;
        const SceneFile file = SceneFile::parse(level(wallX), "Level.json", ".");
        ASSERT_TRUE(SceneLoader::build(t.world, file).ok());
        std::vector<SceneFault> faults;
        std::string error;
        ASSERT_TRUE(SceneNavigation::bake(t.world, SceneNavigation::read(*file.navigation, file.file, faults),
                                          baked(), error))
            << error;
    }

    std::string baked() const { return (folder / "navmesh" / "Level.nav").string(); }
    // Counts in one world's log; the tests take a fresh world per load, so 0 means the bake was
    // used and 1 means a single rebuild was reported.
    int rebuildLines(const TestWorld& t) const { return t.world.log.count("navigation mesh of 'Level'"); }

    // One folder per test and process: tests may run side by side.
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("eightbooks-navigation-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                                    "-" + std::to_string(::getpid()));
};

TEST_F(SceneNavigationTest, UsesTheBakeWhileItMatchesTheScene) {
    bake(5);
    TestWorld t;
    EXPECT_EQ(load(t, 5), Navigation::BakedLoad::Loaded);
    EXPECT_EQ(rebuildLines(t), 0);
    Navigation& nav = t.world.system<Navigation>();
    ASSERT_TRUE(nav.isBuilt());
    const NavPath path = nav.findPath({-3, 0, 0}, {19, 0, 0});
    EXPECT_TRUE(path.complete);
    // The loaded mesh is the one a build makes.
    TestWorld fresh;
    load(fresh, 5);
    EXPECT_EQ(fresh.world.system<Navigation>().tileCount(), nav.tileCount());
    EXPECT_EQ(fresh.world.system<Navigation>().findPath({-3, 0, 0}, {19, 0, 0}).corners.size(), path.corners.size());
}

TEST_F(SceneNavigationTest, RebuildsWithOneLineWhenTheBakeIsMissingStaleOrDamaged) {
    {
        TestWorld t;
        // Must come before the first bake: the folder is still empty here.
        EXPECT_EQ(load(t, 5), Navigation::BakedLoad::Missing);
        EXPECT_EQ(rebuildLines(t), 1);
        EXPECT_TRUE(t.world.log.contains("is missing; rebuilt it"));
        EXPECT_TRUE(t.world.system<Navigation>().findPath({-3, 0, 0}, {19, 0, 0}).complete);
    }
    bake(5);
    {
        TestWorld t;  // the wall moved since the bake
        EXPECT_EQ(load(t, 2), Navigation::BakedLoad::Stale);
        EXPECT_EQ(rebuildLines(t), 1);
        EXPECT_TRUE(t.world.log.contains("does not match the scene (it was baked from other geometry or settings); rebuilt it"));
        EXPECT_TRUE(t.world.system<Navigation>().isBuilt());
    }
    {
        // Cut short after its hash: the geometry matches but the tiles are gone.
        const std::string path = (folder / "navmesh" / "Level.nav").string();
        std::filesystem::resize_file(path, 40);
        TestWorld t;
        // Loaded, this expects Damaged and not Stale, so the file must still hold the hash for the
        // wall at 5. The rebuild for the wall at 2 just above must not have written its mesh over
        // it.
        EXPECT_EQ(load(t, 5), Navigation::BakedLoad::Damaged);
        EXPECT_EQ(rebuildLines(t), 1);
        EXPECT_TRUE(t.world.system<Navigation>().isBuilt());
    }
    {
        // Huge, or a folder in its place: not read, named, and rebuilt.
        const std::string path = (folder / "navmesh" / "Level.nav").string();
        // Grows the 40 bytes to 4 GB, 64 times the limit named in the log line. The shift is done
        // in uintmax_t because 4 << 30 does not fit an int.
        std::filesystem::resize_file(path, std::uintmax_t{4} << 30);
        TestWorld huge;
        // A file refused before it is read counts as Missing; Damaged is for one that was read and
        // found short.
        EXPECT_EQ(load(huge, 5), Navigation::BakedLoad::Missing);
        EXPECT_TRUE(huge.world.log.contains("Level.nav is larger than 64 MB; rebuilt it"));
        // The file has to go first, as a folder cannot be made under a name that a file holds.
        std::filesystem::remove(path);
        std::filesystem::create_directories(path);
        TestWorld folderInPlace;
        EXPECT_EQ(load(folderInPlace, 5), Navigation::BakedLoad::Missing);
        EXPECT_TRUE(folderInPlace.world.log.contains("Level.nav is a folder, not a file; rebuilt it"));
        EXPECT_TRUE(folderInPlace.world.system<Navigation>().isBuilt());
    }
}

TEST_F(SceneNavigationTest, RefusesUnknownNavigationSettings) {
    TestWorld t;
    // Two different mistakes: a known member with a value of the wrong type, and a name that
    // differs from cellSize only in the case of one letter.
    const SceneFile file = SceneFile::parse(R"({"navigation": {"agentRadius": "wide", "cellsize": 1}, "objects": []})", "L.json", ".");
    const SceneBuild built = SceneFiles::load(t.world, file, "L");
    // Both faults must be reported together, in the order of the members in the text. ASSERT stops
    // the test before the indexing below could run past a shorter list.
    ASSERT_EQ(built.faults.size(), 2u);
    EXPECT_NE(built.faults[0].text().find("field 'navigation': member \"agentRadius\" is string"), std::string::npos)
        << built.faults[0].text();
    EXPECT_NE(built.faults[1].text().find("unknown member \"cellsize\""), std::string::npos) << built.faults[1].text();
}

}  // namespace
}  // namespace eb
