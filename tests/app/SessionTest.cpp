// Command lines run through one session headless: each option the command line allows, the
// faults it must refuse, and files that cannot be written.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "app/Options.h"
#include "app/SceneSetup.h"
#include "app/Session.h"
#include "engine/core/DebugDraw.h"
#include "engine/core/World.h"
#include "engine/scene/SceneFiles.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Feeds argument lists through parsing and a whole session inside the test process, then judges
// each run by its status and by substrings of one gathered text. Cases that only need this result
// go through runGame, which builds a fresh world for each line. Cases that look at the world
// afterwards, or register scenes of their own, build the world themselves and call runLine. Scenes
// must be registered before runLine, because it starts the session at once.
struct Ran {
    RunReport report;
    std::string everything;  // the report's lines and the log, for what a case looks for
};

// Parses the command line as main does and runs it in the world.
Ran runLine(eb::World& world, const std::vector<std::string>& args) {
    std::string error;
    auto options = parseOptions(args, error);
    EXPECT_TRUE(options) << error;
    Ran ran;
    // A line that does not parse has already failed the test above; returning here keeps the empty
    // options from being dereferenced.
    if (!options) return ran;
    ran.report = runSession(world, *options);
    for (const std::string& line : ran.report.lines) ran.everything += line + "\n";
    ran.everything += ran.report.refusal + "\n";
    // The log's text is copied, so it can still be searched after runGame's world is gone.
    for (const auto& line : world.log.lines()) ran.everything += line.text + "\n";
    return ran;
}

Ran runGame(const std::vector<std::string>& args) {
    eb::World world;
    registerSceneFiles(world);
    return runLine(world, args);
}

// Empties the folder first, so a file left by an earlier run cannot satisfy a check. Each test
// needs its own name, or one would delete the other's files.
fs::path scratch(const char* name) {
    const fs::path dir = fs::path(testing::TempDir()) / "eb-session" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

TEST(SessionTest, EveryHeadlessCommandLineRunsItsGame) {
    const fs::path dir = scratch("lines");
    const std::string trace = (dir / "trace.png").string();
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> says;  // in the report or the log
    };
    // The comma after the number is part of the match: "frames run: 5," is not found in "frames
    // run: 50,".
    const Case cases[] = {
        {{"--headless", "--frames", "50", "--dt", "0.02"}, {"frames run: 50,", "scene 'Boot' loaded", "scene 'Menu' loaded"}},
        {{"--headless", "--scene", "Menu", "--frames", "5", "--seed", "3"}, {"frames run: 5,", "scene 'Menu' loaded"}},
        {{"--headless", "--frames", "0"}, {"frames run: 0,"}},
        {{"--headless", "--scene", "Scene", "--frames", "30", "--trace", trace}, {"frames run: 30,", "trace of the run written to " + trace}},
        {{"--headless", "--bot", "lose", "--seed", "2"}, {"bot lose: lost in", "back in the menu"}},
    };
    for (const Case& c : cases) {
        const Ran ran = runGame(c.args);
        // The failure message prints the argument after --headless, so each row needs at least two
        // arguments.
        EXPECT_EQ(ran.report.status, 0) << c.args[1] << "\n" << ran.everything;
        for (const std::string& s : c.says) EXPECT_NE(ran.everything.find(s), std::string::npos) << s;
    }
    EXPECT_TRUE(fs::is_regular_file(trace));
    EXPECT_FALSE(fs::exists(trace + ".part")) << "moved into place";
}

TEST(SessionTest, TheCommandLineSetsTheWorld) {
    eb::World world;
    registerSceneFiles(world);
    const Ran ran = runLine(world, {"--headless", "--frames", "50", "--dt", "0.02", "--size", "800x600", "--debug-draw"});
    EXPECT_EQ(ran.report.status, 0);
    EXPECT_EQ(world.time.frameCount, 50);
    // 50 frames of 0.02 s make 1.0 s; the tolerance is there because 0.02 has no exact binary form
    // and the sum picks up rounding.
    EXPECT_NEAR(world.time.time, 1.0, 1e-5);
    EXPECT_EQ(world.screen.width, 800);
    EXPECT_EQ(world.screen.height, 600);
    EXPECT_TRUE(world.system<eb::DebugDraw>().enabled());
}

// The level's random placements and Velmora's first moves follow the seed and the frame time.
TEST(SessionTest, SameSeedAndStepGiveTheSameRun) {
    // Each call plays in a world of its own, so nothing but the seed is handed from one run to the
    // next.
    auto finalPlaces = [](const char* seed) {
        eb::World world;
        registerSceneFiles(world);
        runLine(world, {"--headless", "--scene", "Scene", "--frames", "40", "--seed", seed});
        std::vector<glm::vec3> places;
        for (const eb::SceneObject* book : world.findAllWithTag("book")) places.push_back(book->transform.position());
        if (const eb::SceneObject* velmora = world.find("Velmora")) places.push_back(velmora->transform.position());
        return places;
    };
    const std::vector<glm::vec3> first = finalPlaces("5");
    // Without a minimum count, two empty lists would compare equal and the test would pass with
    // nothing placed.
    EXPECT_GE(first.size(), 9u) << "eight books and Velmora";
    // The positions are compared exactly, with no tolerance: a repeated run has to reproduce them
    // to the bit.
    EXPECT_EQ(first, finalPlaces("5"));
}

TEST(SessionTest, ARunThatCannotBeginFailsWithTheReason) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* says;
    };
    // The status tells the faults apart: 1 for an unknown scene, with or without a bot, and 2 for
    // an input recording that cannot be used.
    const Case cases[] = {
        {{"--headless", "--scene", "Attic"}, 1, "no scene named 'Attic'"},
        {{"--headless", "--bot", "win", "--scene", "Nowhere"}, 1, "no scene named 'Nowhere'"},
        {{"--headless", "--replay", "/nonexistent/run.txt"}, 2, "the input recording /nonexistent/run.txt"},
    };
    for (const Case& c : cases) {
        const Ran ran = runGame(c.args);
        EXPECT_EQ(ran.report.status, c.status) << c.says;
        EXPECT_NE(ran.everything.find(c.says), std::string::npos) << ran.everything;
    }
}

// A scene file with a fault is refused whole; the run stops there and says so.
TEST(SessionTest, ARefusedSceneEndsTheRunWithItsFaults) {
    const fs::path dir = scratch("refused");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // folder is registered. The misspelt "rnage" is the intended fault.
    std::ofstream(dir / "Broken.json") << R"({"objects": [{"name": "Lamp", "components": [{"type": "PointLight", "rnage": 6}]}]})";
    eb::World world;
    prepareWorld(world);
    eb::SceneFiles::registerAll(world, dir.string());
    const Ran ran = runLine(world, {"--headless", "--scene", "Broken", "--frames", "10"});
    EXPECT_NE(ran.report.status, 0);
    EXPECT_NE(ran.everything.find("rnage"), std::string::npos) << "the fault itself\n" << ran.everything;
    EXPECT_NE(ran.everything.find("the scene 'Broken' was refused"), std::string::npos) << ran.everything;
    EXPECT_EQ(world.time.frameCount, 0);
}

// A file that cannot be written fails the run with one line naming it, and leaves nothing
// half-written under its name.
TEST(SessionTest, FilesThatCannotBeWrittenFailTheRun) {
    const std::string noFolder = (fs::path(testing::TempDir()) / "eb-session-missing" / "x").string();
    struct Case {
        const char* option;
        std::string file;
        const char* says;
    };
    // On Linux /dev/full opens normally and fails only when data is written, so it tests a later
    // failure than the missing folder, where the file cannot even be created.
    const Case cases[] = {
        {"--trace", "/dev/full", "could not write the image '/dev/full'"},
        {"--record", "/dev/full", "cannot write /dev/full"},
        {"--trace", noFolder + ".png", "cannot write"},
        {"--record", noFolder + ".txt", "cannot write"},
        {"--trace", "/proc/self/trace.png", "cannot write /proc/self/trace.png"},  // a folder no one may write in
    };
    for (const Case& c : cases) {
        const Ran ran = runGame({"--headless", "--scene", "Menu", "--frames", "3", c.option, c.file});
        EXPECT_EQ(ran.report.status, 1) << c.option << " " << c.file << "\n" << ran.everything;
        EXPECT_NE(ran.everything.find(c.says), std::string::npos) << ran.everything;
        EXPECT_EQ(ran.everything.find("written to " + c.file), std::string::npos) << "no success is claimed";
        EXPECT_EQ(ran.everything.find("recorded to " + c.file), std::string::npos) << "no success is claimed";
    }
    EXPECT_FALSE(fs::exists(noFolder + ".png"));
}

// As root every folder is writable, so the read-only folder is a non-root case.
TEST(SessionTest, AReadOnlyFolderKeepsItsOldFileWhole) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    const fs::path dir = scratch("readonly");
    const fs::path trace = dir / "trace.png";
    std::ofstream(trace) << "old";
    // Without write permission on the folder no entry can be created or renamed, yet trace.png
    // itself stays writable. Overwriting it in place would therefore succeed and lose the old
    // content, which the last check would catch.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    const Ran ran = runGame({"--headless", "--scene", "Menu", "--frames", "3", "--trace", trace.string()});
    // Write permission comes back before the checks, so the next run's scratch call can delete the
    // folder.
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_EQ(ran.report.status, 1);
    std::ifstream in(trace);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
}

}  // namespace
}  // namespace app
