/*
 * Runs the command-line parser over argument lists and checks both of its answers: the options it
 * fills in, or an empty result with the reason left in the error string the caller passes.
 * Accepted lists are compared field by field, while refused ones go through tables that pair the
 * arguments with a fragment of the expected message, so the wording around the fragment can change
 * freely. One test needs real files and a symbolic link in the temporary folder, because two names
 * are compared there by the file they lead to. The help text is searched for its entries in the
 * same way as the messages.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Options.h"

namespace app {
namespace {

TEST(OptionsTest, ReadsEveryOption) {
    std::string error;
    const auto o = parseOptions({"--headless", "--frames", "120", "--seed", "9", "--dt", "0.02", "--scene", "Menu"}, error);
    // An assertion and not an expectation, because the lines below dereference the result: a
    // refused list has to end the test here, with the parser's reason printed.
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 120);
    EXPECT_EQ(o->seed, 9u);
    // The text "0.02" has no exact float, so the comparison allows the few units in the last place
    // that two ways of rounding may differ by.
    EXPECT_FLOAT_EQ(o->dt, 0.02f);
    EXPECT_EQ(o->scene, "Menu");
}

TEST(OptionsTest, RefusesBadValuesWithAReason) {
    // One refused command line and a fragment its message must contain. The fragment shows that
    // the list was refused for the intended cause and not for some other one.
    struct Case {
        std::vector<std::string> args;
        const char* reason;
    };
    // An option that needs a value must not swallow the next option: in "--replay --headless" the
    // second word is refused as a file name, where taking it would lose the headless flag without
    // a word. Numbers are read to their end, so "12x" is refused and not taken as 12.
    const Case cases[] = {
        {{"--frames"}, "--frames needs"},
        {{"--frames", "-3"}, "whole number of frames"},
        {{"--frames", "12x"}, "whole number of frames"},
        {{"--seed", "-1"}, "--seed takes"},
        {{"--dt", "0"}, "--dt takes"},
        {{"--dt", "nan"}, "--dt takes"},
        {{"--fly"}, "unknown option '--fly'"},
        {{"--record"}, "--record needs a file name"},
        {{"--replay", "--headless"}, "--replay takes a file name"},
        {{"--trace", ""}, "--trace takes a file name"},
        {{"--record", "run.txt", "--replay", "run.txt"}, "name the same file"},
        // A frame time too short never fills a physics step: the run would hang.
        {{"--dt", "1e-7"}, "--dt takes seconds per frame from 0.0001 to 0.25"},
        {{"--dt", "1e-45"}, "--dt takes"},
        {{"--dt", "0.3"}, "--dt takes"},
        // A cap under 15 frames a second is no game; a negative one means nothing.
        {{"--fps", "7"}, "--fps takes 0 (no cap) or 15 to 1000 frames a second, not '7'"},
        {{"--fps", "-1"}, "--fps takes"},
        {{"--fps", "1001"}, "--fps takes"},
        {{"--fps"}, "--fps needs"},
        {{"--scene", ""}, "--scene takes the name of a scene, not ''"},
        {{"--scene", "--headless"}, "--scene takes the name of a scene, not '--headless'"},
        {{"--until-drawn", "--headless"}, "--until-drawn takes the name of a scene, not '--headless'"},
        {{"--until-drawn", "Menu", "--headless"}, "cannot be used with --headless"},
        // A replay plays in its recording's scene, seed and frame times.
        {{"--replay", "run.txt", "--scene", "Menu"}, "--scene cannot be used with it"},
        {{"--replay", "run.txt", "--seed", "3"}, "--seed cannot be used with it"},
        {{"--replay", "run.txt", "--dt", "0.02"}, "--dt cannot be used with it"},
        {{"--lang", "fr"}, "--lang takes en or zh, not 'fr'"},
        {{"--safe-area", "left"}, "--safe-area takes EDGE=PIXELS"},
        {{"--safe-area", "side=10"}, "--safe-area takes"},
        {{"--safe-area", "left=-5"}, "--safe-area takes"},
        {{"--safe-area", "left=120,"}, "--safe-area takes"},
        {{"--safe-area", "top=5000"}, "--safe-area takes"},
        {{"--show", "attic"}, "--show takes one of intro, menu,"},
        // An audition is a scene of its own, played by nobody but the designer.
        {{"--audition", "doorOpen", "--scene", "Menu"}, "--audition shows one asset in a scene of its own; --scene cannot"},
        {{"--audition", "doorOpen", "--bot", "win"}, "--bot cannot be used with it"},
        {{"--audition", ""}, "--audition takes the content name of a sound, picture or figure, not ''"},
        {{"--overrides", "--headless"}, "--overrides takes a folder, or none, not '--headless'"},
    };
    for (const Case& c : cases) {
        // A new string for each row, so a message left by the row before cannot satisfy the search
        // below.
        std::string error;
        // The first argument labels a failure, so each row needs at least one; an empty list would
        // index past its end.
        EXPECT_FALSE(parseOptions(c.args, error)) << c.args[0];
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(OptionsTest, TheFrameTimesEdgesAreTaken) {
    std::string error;
    // Both ends of the allowed range belong to it. The table of refusals holds the other side:
    // 1e-7 is too short and 0.3 too long.
    for (const char* dt : {"0.0001", "0.25"}) EXPECT_TRUE(parseOptions({"--dt", dt}, error)) << error;
    // 0 stands apart from the range and means no cap; 15 and 1000 are the range's ends, with 7 and
    // 1001 refused in the table above.
    for (int fps : {0, 15, 30, 60, 1000}) {
        const auto o = parseOptions({"--fps", std::to_string(fps)}, error);
        ASSERT_TRUE(o) << error;
        EXPECT_EQ(o->fps, fps);
    }
    // -1 marks an option that was not given. It cannot be mixed up with a choice, since "--fps -1"
    // is refused and 0 already means no cap.
    EXPECT_EQ(parseOptions({}, error)->fps, -1) << "no --fps: the stored setting";
}

// The same file by other names: "./x", "dir/../x", a link. Recording over the replay would
// destroy it.
TEST(OptionsTest, RecordingOverTheReplayIsRefusedWhateverItsName) {
    const auto dir = std::filesystem::path(testing::TempDir()) / "eb-options-same";
    // A run that stopped halfway may have left the folder behind, and creating the link again over
    // an old one would throw.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "sub");
    const auto file = dir / "run.txt";
    // The stream is a temporary that closes at the end of this statement, so the file is on disk
    // before the link is made and the parser looks at it.
    std::ofstream(file) << "eightbooks input 1\n";
    std::filesystem::create_symlink(file, dir / "link.txt");
    std::string error;
    // Comparing the strings would find three different names here. The second path goes through
    // "sub", which is why that folder is created above: a ".." is resolved on disk only through a
    // folder that exists.
    for (const std::filesystem::path& other : {dir / "." / "run.txt", dir / "sub" / ".." / "run.txt", dir / "link.txt"}) {
        EXPECT_FALSE(parseOptions({"--replay", file.string(), "--record", other.string()}, error)) << other;
        EXPECT_NE(error.find("name the same file"), std::string::npos) << error;
    }
    // The opposite case: a recording beside the replay is accepted although "new.txt" does not
    // exist yet, so a missing record file must not count as an error in the comparison.
    EXPECT_TRUE(parseOptions({"--replay", file.string(), "--record", (dir / "new.txt").string()}, error)) << error;
    std::filesystem::remove_all(dir);
}

TEST(OptionsTest, WindowOptionsAreRead) {
    std::string error;
    // One value fills two fields: "640x360" is split at the x into width 640 and height 360.
    const auto o = parseOptions({"--screenshot", "out.png", "--frames", "5", "--size", "640x360", "--fullscreen", "--debug-draw"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->debugDraw);
    EXPECT_EQ(o->screenshot, "out.png");
    EXPECT_EQ(o->frames, 5);
    EXPECT_EQ(o->width, 640);
    EXPECT_EQ(o->height, 360);
    EXPECT_TRUE(o->fullscreen);
}

TEST(OptionsTest, BadWindowOptionsSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        const char* fragment;
    };
    // Several rows depend on a pair of options: "a.png" is a good name by itself but is refused
    // with --headless, and also with "--frames 0", which would leave no frame to take the picture
    // from.
    const Case cases[] = {
        {{"--screenshot"}, "--screenshot needs a PNG file name"},
        {{"--screenshot", "--frames"}, "--screenshot takes the name of the PNG file"},
        {{"--size", "640"}, "--size takes WIDTHxHEIGHT"},
        {{"--size", "10x10"}, "--size takes WIDTHxHEIGHT"},
        {{"--size", "axb"}, "--size takes WIDTHxHEIGHT"},
        {{"--headless", "--screenshot", "a.png"}, "cannot be used with --headless"},
        {{"--frames", "0", "--screenshot", "a.png"}, "--screenshot needs at least one frame drawn"},
        {{"--frames", "-3"}, "--frames takes a whole number"},
        {{"--fly"}, "unknown option '--fly'"},
        {{"--record"}, "--record needs a file name"},
        {{"--replay", "--headless"}, "--replay takes a file name"},
        {{"--trace", ""}, "--trace takes a file name"},
        {{"--record", "run.txt", "--replay", "run.txt"}, "name the same file"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parseOptions(c.args, error)) << c.fragment;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
}

TEST(OptionsTest, TheBotIsAskedForWinOrLose) {
    std::string error;
    for (const char* goal : {"win", "lose"}) {
        const auto o = parseOptions({"--bot", goal, "--seed", "4"}, error);
        ASSERT_TRUE(o) << error;
        EXPECT_EQ(o->bot, goal);
    }
    EXPECT_TRUE(parseOptions({}, error)->bot.empty()) << "a person plays unless asked";
    // The first element spells out its type because the element type of the list is deduced from
    // it; the bare inner braces have no type of their own.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--bot"}, {"--bot", "draw"}, {"--bot", "win", "--replay", "run.txt"}}) {
        EXPECT_FALSE(parseOptions(bad, error));
        // The three refusals have different causes (no value, an unknown goal, a replay that
        // already supplies the input), so only the option's name is looked for.
        EXPECT_NE(error.find("--bot"), std::string::npos) << error;
    }
    EXPECT_NE(usage().find("--bot win|lose"), std::string::npos);
}

TEST(OptionsTest, RunFilesAndTheGlesPath) {
    std::string error;
    // Recording while replaying is allowed as long as the two names lead to different files.
    const auto o = parseOptions({"--gles", "--record", "a.txt", "--replay", "b.txt", "--trace", "t.png"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->gles);
    EXPECT_EQ(o->record, "a.txt");
    EXPECT_EQ(o->replay, "b.txt");
    EXPECT_EQ(o->trace, "t.png");
    const auto designer = parseOptions({"--overrides", "art/overrides", "--audition", "momFace"}, error);
    ASSERT_TRUE(designer) << error;
    EXPECT_EQ(designer->overrides, "art/overrides");
    EXPECT_EQ(designer->audition, "momFace");
}

TEST(OptionsTest, SettingsAreKeptForPlayOnlyUnlessAFolderIsNamed) {
    struct Case {
        std::vector<std::string> args;
        bool kept;
        const char* folder;
    };
    // The rows fix an order of precedence. Plain play keeps settings; a bot, a replay, a recording
    // or a screenshot turns that off; a named folder turns it on again, as the last row shows with
    // a screenshot. "none" is a word and not a folder, so the folder stays empty.
    const Case cases[] = {
        {{}, true, ""},
        {{"--settings", "none"}, false, ""},
        {{"--settings", "/tmp/mine"}, true, "/tmp/mine"},
        {{"--bot", "win"}, false, ""},
        {{"--replay", "run.txt"}, false, ""},
        {{"--record", "run.txt"}, false, ""},
        {{"--screenshot", "x.png"}, false, ""},
        {{"--screenshot", "x.png", "--settings", "/tmp/mine"}, true, "/tmp/mine"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto o = parseOptions(c.args, error);
        ASSERT_TRUE(o) << error;
        // The first row has no arguments, so the label is guarded before it is indexed.
        EXPECT_EQ(o->keepSettings, c.kept) << (c.args.empty() ? "" : c.args[0]);
        EXPECT_EQ(o->settingsFolder, c.folder);
    }
}

TEST(OptionsTest, TheLanguageTheSafeAreaAndAScreenToShow) {
    std::string error;
    const auto none = parseOptions({}, error);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->lang, "");
    EXPECT_FALSE(none->safeArea) << "no --safe-area: the stored setting";
    const auto o = parseOptions({"--lang", "zh", "--safe-area", "left=120,top=24.5", "--show", "pause"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->lang, "zh");
    ASSERT_TRUE(o->safeArea);
    // The insets are ordered left, right, top, then the last edge: left=120 lands first, top=24.5
    // third, and edges that are not named stay 0.
    EXPECT_EQ(*o->safeArea, (eb::SafeInsets{120, 0, 24.5f, 0}));
    EXPECT_EQ(o->show, "pause");
}

TEST(OptionsTest, HelpListsTheOptionsAndTheControls) {
    const std::string help = usage();
    for (const char* item : {"--screenshot FILE", "--size WxH", "--fullscreen", "--headless", "--gles", "--record FILE",
                             "--replay FILE", "--trace FILE", "--lang en|zh", "--safe-area", "--show SCREEN", "controls:", "E, Space", "Escape", "controller", "F3"})
        EXPECT_NE(help.find(item), std::string::npos) << item;
}

}  // namespace
}  // namespace app
