// The player's settings file: kept between launches, and a damaged one costs nothing.

#include "engine/platform/UserSettings.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/testing/TestWorld.h"

namespace eb {
namespace {

namespace fs = std::filesystem;

// Checks that player settings survive from one world to the next through a file, and that bad
// content falls back to defaults. Each test works in its own temporary folder, which the fixture
// empties before and after. Pointing a world's settings at the folder with keepIn() reads what is
// there; later changes are written after a delay, on save(), or when the world ends. Without
// keepIn() nothing is stored.
class UserSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("eightbooks-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                              "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The same name can come up in a later run, so leftovers are cleared. The folder is not
        // created again here: the first launch has to cope without it.
        fs::remove_all(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    void writeFile(const std::string& text) {
        fs::create_directories(folder);
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // anything reads it.
        std::ofstream(folder / UserSettings::kFileName) << text;
    }
    std::string file() const { return (folder / UserSettings::kFileName).string(); }
    fs::path folder;
};

SettingsValues changed() {
    SettingsValues v;
    v.lookSensitivity = 320;
    v.invertY = true;
    v.musicVolume = 0.25f;
    v.effectsVolume = 0.5f;
    v.language = "zh";
    v.frameRateCap = 60;
    v.safeArea = {120, 0, 0, 36};
    return v;
}

TEST_F(UserSettingsTest, WhatOneLaunchKeepsTheNextReads) {
    {
        TestWorld t;
        auto& settings = t.world.system<UserSettings>();
        settings.keepIn(folder.string());  // the folder does not exist yet
        EXPECT_EQ(settings.values, SettingsValues{});
        settings.values = changed();
        // The file must be absent 0.2 seconds after the change and present after one more second,
        // so the delay lies somewhere between.
        t.stepSeconds(0.2f);
        EXPECT_FALSE(fs::exists(file())) << "written once the values settle, not every frame";
        t.stepSeconds(1);
        EXPECT_TRUE(fs::exists(file()));
        // No step follows, so only the destruction of this world at the closing brace can write
        // 0.75. That is why the first launch has a block of its own.
        settings.values.musicVolume = 0.75f;  // changed just before the run ends
    }
    TestWorld next;
    auto& settings = next.world.system<UserSettings>();
    settings.keepIn(folder.string());
    SettingsValues expected = changed();
    expected.musicVolume = 0.75f;
    EXPECT_EQ(settings.values, expected);
    EXPECT_EQ(next.world.log.count(LogLevel::Error), 0);
}

TEST_F(UserSettingsTest, AWorldNotToldWhereKeepsNothing) {
    TestWorld t;
    auto& settings = t.world.system<UserSettings>();
    settings.values = changed();
    // Long enough for the delayed write seen in the previous test, had a folder been given.
    t.stepSeconds(1);
    EXPECT_FALSE(settings.kept());
    EXPECT_FALSE(settings.save());
}

TEST_F(UserSettingsTest, ADamagedFileIsIgnoredWithOneLineAndKeptAside) {
    struct Case {
        const char* what;
        const char* text;     // the file, or null for a folder in its place
        const char* named;    // what the one line says
        bool setAside;        // unreadable as a whole: kept as .damaged at the next save
    };
    const Case cases[] = {
        {"empty", "", "is damaged", true},
        {"not JSON", "lookSensitivity = 300", "is damaged", true},
        {"not an object", "[1, 2]", "a JSON array, not an object", true},
        {"wrong types", R"({"invertY": "yes", "musicVolume": "loud", "language": 3})", "\"invertY\" is string, not", false},
        {"out of range", R"({"lookSensitivity": 5000, "effectsVolume": -1, "language": "fr", "frameRateCap": 7, "safeLeft": -4})",
         "\"lookSensitivity\" is 5000", false},
        {"a folder in its place", nullptr, "is a folder, not a file", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs once for the whole table, so a .damaged copy from one case would otherwise be
        // found by the next.
        fs::remove_all(folder);
        if (c.text)
            writeFile(c.text);
        else
            fs::create_directories(folder / UserSettings::kFileName);
        TestWorld t;
        auto& settings = t.world.system<UserSettings>();
        settings.keepIn(folder.string());
        EXPECT_EQ(settings.values, SettingsValues{}) << "every value keeps its default";
        // Holds for several bad members too: the out-of-range case has five, all told in a single
        // error.
        EXPECT_EQ(t.world.log.count(LogLevel::Error), 1) << "one line";
        EXPECT_TRUE(t.logged(c.named));
        EXPECT_TRUE(t.logged(file()));
        settings.values.invertY = true;
        const bool saved = settings.save();
        EXPECT_EQ(saved, c.text != nullptr) << "a folder is not written over";
        // A file that parses but has bad members is written over without a copy; only one
        // unreadable as a whole is set aside.
        EXPECT_EQ(fs::exists(file() + ".damaged"), c.setAside);
        if (c.setAside) {
            std::ifstream kept(file() + ".damaged");
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), c.text) << "nothing of it lost";
        }
        settings.save();
        // One error from reading, plus at most one from saving, as when a folder blocks the path.
        // A third would mean the second save repeated the complaint.
        EXPECT_LE(t.world.log.count(LogLevel::Error), 2) << "a fault that stays is told once";
    }
}

TEST_F(UserSettingsTest, TheGoodMembersOfAPartlyBadFileAreTaken) {
    writeFile(R"({"lookSensitivity": 200, "invertY": "yes", "musicVolume": 0.5, "frameRateCap": 5000, "other": 1})");
    Log log;
    // Reads straight into a value with a bare Log, so neither a world nor keepIn() is needed.
    const SettingsValues v = UserSettings::read(file(), log);
    EXPECT_EQ(v.lookSensitivity, 200);
    EXPECT_EQ(v.musicVolume, 0.5f);
    EXPECT_FALSE(v.invertY);
    // A cap of 5000 is refused and leaves the default 0; it is not pulled to the nearest allowed
    // value.
    EXPECT_EQ(v.frameRateCap, 0);
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_TRUE(log.contains("\"frameRateCap\" is 5000"));
}

}  // namespace
}  // namespace eb
