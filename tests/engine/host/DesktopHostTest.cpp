#include "engine/host/DesktopHost.h"

#include <filesystem>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/gui/ScreenQuestion.h"
#include "engine/host/HostLink.h"
#include "engine/testing/TestWorld.h"
#include "engine/testing/SourceTree.h"

namespace {

// Records each reply addressed to its object.
class Listener : public eb::Behaviour {
public:
    std::vector<std::pair<std::string, std::string>> heard;
    Listener() {
        // Each callback keeps the handler's name to tell the replies apart. It may hold the bare
        // pointer, since string literals live as long as the program.
        for (const char* handler : {"callMsg", "callFail", "callChannel"})
            onMessage(handler, [this, handler](const std::string& text) { heard.emplace_back(handler, text); });
    }
};

struct DesktopHostTest : ::testing::Test {
    // HostLink takes over the host, so the reference returned is only borrowed. A test that needs
    // other settings calls this again with them.
    eb::DesktopHost& install(eb::DesktopHostSettings settings = {}) {
        return t.world.system<eb::HostLink>().install(std::make_unique<eb::DesktopHost>(t.world, std::move(settings)));
    }
    // Must stay above the listener, which is made from this world: members are set up in the order
    // they are declared.
    eb::TestWorld t;  // 1/60 s frames
    // Replies find their object by name. This is the name the default settings send to, so a test
    // that installs them without change is heard here.
    Listener& listener = t.world.create("AdReceiver").add<Listener>();
};

// Every file lands in the same temporary folder and replaces one of the same name, so cases that
// exist side by side need names of their own.
std::filesystem::path writeSettings(const std::string& name, const std::string& text) {
    const auto path = std::filesystem::path(::testing::TempDir()) / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// A link to an endless file: read without a cap, it eats memory until the process is killed.
std::filesystem::path endlessSettings() {
    const auto path = std::filesystem::path(::testing::TempDir()) / "desktop-host-endless.json";
    // A link left by an earlier run would make create_symlink throw. Removing it takes away the
    // link and not what it points to.
    std::filesystem::remove(path);
    std::filesystem::create_symlink("/dev/zero", path);
    return path;
}

// A named pipe nobody writes to: opened blocking, it hangs the game at start.
std::filesystem::path pipeSettings() {
    const auto path = std::filesystem::path(::testing::TempDir()) / "desktop-host-pipe.json";
    // mkfifo does not replace a name that exists, so an old pipe is cleared first.
    std::filesystem::remove(path);
    ::mkfifo(path.c_str(), 0600);
    return path;
}

}  // namespace

TEST_F(DesktopHostTest, TheChannelCommandIsAnsweredWithTheSettingsMessageOnTheNextFrame) {
    eb::DesktopHost& host = install();
    t.step();
    ASSERT_TRUE(t.world.system<eb::HostLink>().send("onChannelInfo", "").ok);
    EXPECT_TRUE(listener.heard.empty()) << "a reply never arrives in the middle of a send";
    t.step();
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0], std::make_pair(std::string("callChannel"), host.settings().channelMessage));
    EXPECT_TRUE(t.logged("desktop host: onChannelInfo(\"\")"));
}

TEST_F(DesktopHostTest, AVideoIsAnsweredAfterItsDelayWithTheConfiguredOutcome) {
    // Both outcomes run in one world, so each round empties the list and installs a host with its
    // own settings.
    for (const bool rewarded : {true, false}) {
        SCOPED_TRACE(rewarded);
        listener.heard.clear();
        eb::DesktopHostSettings settings;
        settings.videoDelay = 0.5f;
        settings.videoRewarded = rewarded;
        install(settings);
        t.step();
        ASSERT_TRUE(t.world.system<eb::HostLink>().send("TestADShowVideo", "one").ok);
        t.world.time.timeScale = 0;  // paused game: the host's clock is real time
        // Stops 0.05 s short of the 0.5 s delay, and the second wait goes 0.05 s past it. At 1/60
        // s a frame that is three frames either way, so rounding in the summed time cannot decide
        // the result.
        t.stepSeconds(0.45f);
        EXPECT_TRUE(listener.heard.empty());
        t.stepSeconds(0.1f);
        ASSERT_EQ(listener.heard.size(), 1u);
        EXPECT_EQ(listener.heard[0].first, rewarded ? "callMsg" : "callFail");
        EXPECT_EQ(listener.heard[0].second, settings.videoReply);
        // The world is kept for the next round, which would otherwise start out paused.
        t.world.time.timeScale = 1;
    }
}

TEST_F(DesktopHostTest, OtherCommandsAreOnlyLogged) {
    eb::DesktopHost& host = install();
    ASSERT_TRUE(t.world.system<eb::HostLink>().send("ADShowNative", "101").ok);
    // Several frames, because replies and questions come after the send: looking at once would
    // prove nothing.
    t.step(3);
    EXPECT_FALSE(host.quitRequested());
    EXPECT_EQ(host.quitQuestion(), nullptr);
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_TRUE(t.logged("desktop host: ADShowNative(\"101\")"));
    // A text is logged as the UTF-8 it came in, Chinese or English.
    for (const std::string text : {"\u606D\u559C\u83B7\u5F97\u5956\u52B1", "Reward received"}) {
        ASSERT_TRUE(t.world.system<eb::HostLink>().send("ADShowAlert", text).ok);
        // Reading the last line without a step shows that the command is logged within send()
        // itself.
        EXPECT_EQ(t.world.log.lines().back().text, "desktop host: ADShowAlert(\"" + text + "\")");
    }
}

// A button of the game under the question: counts the touches that reach it.
class Underneath : public eb::Behaviour {
public:
    // Adds up every frame's touches, so one touch held for two frames counts twice. Only zero has
    // a clear meaning. The back key is remembered, as it may be down for a single frame.
    int touches = 0;
    bool back = false;
    void frame() override {
        touches += world().input.touchCount();
        back = back || world().input.backKeyDown();
    }
};

TEST_F(DesktopHostTest, QuitAsksFirstAndOnlyYesEndsTheRun) {
    eb::DesktopHost& host = install();
    auto& game = t.world.create("Menu").add<Underneath>();
    t.step();
    // Asks to quit, checks that the question is up and nothing has ended, then answers it. A
    // failed ASSERT leaves only this lambda and not the test, so the checks in the loop still run.
    auto answer = [&](const char* how) {
        ASSERT_TRUE(t.world.system<eb::HostLink>().send("ADShowQuit", "").ok);
        t.step();
        const eb::ScreenQuestion* question = host.quitQuestion();
        ASSERT_NE(question, nullptr) << how;
        EXPECT_FALSE(host.quitRequested()) << how << ": nothing ends before the answer";
        const std::string h = how;
        if (h == "back") t.backKey();
        else t.tap(0, (h == "yes" ? question->yesRect() : question->noRect()).center());
        // Gives the answer time to be taken and the question time to go. The question pointer must
        // not be used after this, since its object is removed.
        t.step(2);
    };
    struct Case {
        const char* how;
        bool quits;
    };
    // Yes comes last: answer() expects that no quit has been requested yet, which no longer holds
    // once yes has been given.
    for (const Case c : {Case{"no", false}, Case{"back", false}, Case{"yes", true}}) {
        answer(c.how);
        EXPECT_EQ(host.quitQuestion(), nullptr) << c.how << ": answered, it goes";
        EXPECT_EQ(host.quitRequested(), c.quits) << c.how;
        EXPECT_EQ(t.world.find("ScreenQuestion"), nullptr) << c.how;
    }
    EXPECT_TRUE(t.logged("desktop host: asking \"Quit the game?\""));
    // Once for no and once for the back key, which counts as a no.
    EXPECT_EQ(t.logCount("desktop host: not quitting"), 2);
    EXPECT_EQ(game.touches, 0) << "no touch on the question reached the game";
    EXPECT_FALSE(game.back) << "nor the back key that answered it";
}

TEST_F(DesktopHostTest, QuitAskedAgainWhileAskingShowsOneQuestion) {
    eb::DesktopHost& host = install();
    ASSERT_TRUE(t.world.system<eb::HostLink>().send("ADShowQuit", "").ok);
    // The first question has to be on the screen before the second command comes, or the test
    // would not cover asking while one is already shown.
    t.step();
    const eb::ScreenQuestion* first = host.quitQuestion();
    ASSERT_TRUE(t.world.system<eb::HostLink>().send("ADShowQuit", "").ok);
    t.step();
    EXPECT_EQ(host.quitQuestion(), first);
    int questions = 0;
    // Counts by name over all objects, which also finds a second question the host itself no
    // longer points to.
    for (const auto& o : t.world.objects()) questions += o->name == "ScreenQuestion";
    EXPECT_EQ(questions, 1);
}

TEST_F(DesktopHostTest, PrivacyOpensTheGamesPrivacyScreen) {
    install();
    int shown = 0;
    // The count lives in the test and the component only points to it, so it can be read without
    // looking the component up again.
    struct Screen : eb::Behaviour {
        int* shown;
        explicit Screen(int* s) : shown(s) {
            onMessage("ShowPrivacy", [this](const std::string&) { ++*shown; });
        }
    };
    t.world.create("PrivacyScreen").add<Screen>(&shown);
    t.step();
    ASSERT_TRUE(t.world.system<eb::HostLink>().send("YinSiZhengCe", "").ok);
    t.step();
    EXPECT_EQ(shown, 1);
}

TEST(DesktopHostSettingsTest, AFileSetsWhatItHasAndABadMemberKeepsItsDefaultWithAnError) {
    eb::Log log;
    // Two members have the wrong kind, a text for videoRewarded and a number for quitCommand. The
    // good ones around them must still be taken, so one bad member does not spoil the file.
    const auto path = writeSettings("desktop-host-good.json", R"({
        "receiver": "Ads", "channelMessage": {"channelName": "oppo"}, "videoDelay": 2,
        "videoRewarded": "no", "videoCommands": ["ADShowVideo"], "quitCommand": 7 })");
    const auto settings = eb::DesktopHostSettings::load(path.string(), log);
    const eb::DesktopHostSettings defaults;
    EXPECT_EQ(settings.receiver, "Ads");
    // The object in the file is kept as compact JSON text, so the space after the colon is gone.
    EXPECT_EQ(settings.channelMessage, R"({"channelName":"oppo"})");
    EXPECT_EQ(settings.videoDelay, 2.0f);
    EXPECT_EQ(settings.videoCommands, std::vector<std::string>{"ADShowVideo"});
    EXPECT_EQ(settings.videoRewarded, defaults.videoRewarded);
    EXPECT_EQ(settings.quitCommand, defaults.quitCommand);
    EXPECT_EQ(log.count(eb::LogLevel::Error), 2);
    EXPECT_TRUE(log.contains("member \"videoRewarded\" is string, not true or false"));
    EXPECT_TRUE(log.contains("member \"quitCommand\" is number, not a text"));
}

TEST(DesktopHostSettingsTest, AMissingOrBrokenFileGivesTheDefaults) {
    // A missing file is only worth an Info line, as the defaults will do; a file that is there but
    // cannot be used is an Error. The too large one is well-formed JSON, 16 bytes over the cap
    // with its braces and name, so nothing but the size check can turn it down.
    const struct {
        const char* what;
        std::string path;
        eb::LogLevel level;
        const char* says;
    } cases[] = {
        {"missing", (std::filesystem::path(::testing::TempDir()) / "no-such-settings.json").string(), eb::LogLevel::Info, "not found"},
        {"not JSON", writeSettings("desktop-host-broken.json", "{receiver: Ads").string(), eb::LogLevel::Error, "is not a JSON object"},
        {"a list", writeSettings("desktop-host-list.json", "[1, 2]").string(), eb::LogLevel::Error, "is not a JSON object"},
        {"negative delay", writeSettings("desktop-host-delay.json", R"({"videoDelay": -1})").string(), eb::LogLevel::Error, "must be 0 or more"},
        {"too large", writeSettings("desktop-host-large.json", "{\"receiver\": \"" + std::string(eb::DesktopHostSettings::kMaxFileBytes, 'x') + "\"}").string(),
         eb::LogLevel::Error, "is larger than"},
        {"endless", endlessSettings().string(), eb::LogLevel::Error, "is a device, not a file"},
        {"a pipe", pipeSettings().string(), eb::LogLevel::Error, "is a named pipe, not a file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        eb::Log log;
        const auto settings = eb::DesktopHostSettings::load(c.path, log);
        EXPECT_EQ(settings.receiver, eb::DesktopHostSettings{}.receiver);
        EXPECT_GE(settings.videoDelay, 0.0f);
        // Exactly one line for each case: the cause is told once, with no second complaint about
        // the empty content that follows from it.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, c.level);
        EXPECT_NE(log.lines()[0].text.find(c.says), std::string::npos) << log.lines()[0].text;
        EXPECT_NE(log.lines()[0].text.find(c.path), std::string::npos) << "the error names the file";
    }
}

TEST(DesktopHostSettingsTest, AMissingFileIsNamedByTheAbsolutePathLookedAt) {
    eb::Log log;
    eb::DesktopHostSettings::load("no-such-folder/desktop-host.json", log);
    ASSERT_EQ(log.lines().size(), 1u);
    // The path given is relative, so the message has to add the working folder for a reader to
    // know where the file was looked for.
    const std::string looked = (std::filesystem::current_path() / "no-such-folder/desktop-host.json").string();
    EXPECT_NE(log.lines()[0].text.find(looked), std::string::npos) << log.lines()[0].text;
}

TEST(DesktopHostSettingsTest, TheShippedSettingsFileReadsCleanly) {
    eb::Log log;
    const auto path = eb::testing::sourceTree() / "app/desktop-host.json";
    const auto settings = eb::DesktopHostSettings::load(path.string(), log);
    // No lines at all, so neither a missing file nor a member of the wrong kind can slip by as
    // defaults.
    EXPECT_EQ(log.lines().size(), 0u) << (log.lines().empty() ? "" : log.lines()[0].text);
    EXPECT_EQ(settings.receiver, "AdReceiver");
    EXPECT_NE(settings.channelMessage.find("\"channelName\":\"test\""), std::string::npos) << settings.channelMessage;
}
