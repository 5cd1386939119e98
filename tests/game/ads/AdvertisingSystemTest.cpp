/*
 * Sends ad commands through AdvertisingSystem and follows each one to its three results: the call
 * recorded by the host, the line in the world's log, and the listener kept in the live receiver.
 * Video listeners wait in Action and channel listeners in ActionCh. The fixture supplies a
 * receiver and a recording host; the last two tests build their own world to leave out one or the
 * other.
 */
#include "game/ads/AdvertisingSystem.h"

#include <functional>
#include <string>
#include <thread>

#include "game/ads/AD.h"
#include "tests/game/ads/AdsFixture.h"

using game::AD;
using game::AdvertisingSystem;
using game::ChannelListener;
using game::ChannelObj;
using game::VideoListener;

namespace {

// Which of the receiver's two listener slots should be filled after a command.
enum class Kept { None, Video, Channel };

// One row per overload. send is handed both listeners and passes on the one its overload takes, or
// neither, so a single loop can run rows with different signatures.
struct ControlCase {
    const char* overload;
    std::function<void(VideoListener, ChannelListener)> send;
    eb::RecordingHost::Call expected;
    Kept kept;
};

// Builds the exact log line for a command. An empty parameter leaves two spaces before the equals
// signs, one from each side of it.
std::string cellLine(const char* colour, const std::string& name, const std::string& parameter) {
    return std::string("<color=") + colour + "> ============== Cell: " + name + " , parame: " + parameter +
           " ============ </color>";
}

}  // namespace

using AdvertisingSystemTest = AdsFixture;

TEST_F(AdvertisingSystemTest, EveryControlOverloadSendsItsCommandAndKeepsItsListener) {
    // The rows with "102" and no flag guard overload choice: C++ converts a string literal to bool
    // in preference to std::string, so without a closer match the text would select the (name,
    // bool) form and the parameter would be lost.
    const ControlCase cases[] = {
        {"(name)", [](auto, auto) { AdvertisingSystem::Control(AD::Quit); }, {"ADShowQuit", ""}, Kept::None},
        {"(name, true)", [](auto, auto) { AdvertisingSystem::Control(AD::Interstitial, true); }, {"TestADInterstitial", ""}, Kept::None},
        {"(name, false)", [](auto, auto) { AdvertisingSystem::Control(AD::Quit, false); }, {"ADShowQuit", ""}, Kept::None},
        // A text parameter must not be taken for the test flag.
        {"(name, parameter)", [](auto, auto) { AdvertisingSystem::Control(AD::Native, "102"); }, {"ADShowNative", "102"}, Kept::None},
        {"(name, parameter, true)", [](auto, auto) { AdvertisingSystem::Control(AD::Native, "102", true); }, {"TestADShowNative", "102"}, Kept::None},
        {"(name, parameter, video)", [](auto v, auto) { AdvertisingSystem::Control(AD::Video, "one", v); }, {"ADShowVideo", "one"}, Kept::Video},
        {"(name, parameter, true, video)", [](auto v, auto) { AdvertisingSystem::Control(AD::Video, "one", true, v); }, {"TestADShowVideo", "one"}, Kept::Video},
        {"(name, parameter, false, video)", [](auto v, auto) { AdvertisingSystem::Control(AD::Video, "one", false, v); }, {"ADShowVideo", "one"}, Kept::Video},
        {"(name, channel)", [](auto, auto c) { AdvertisingSystem::Control(AD::ChannelInfo, c); }, {"onChannelInfo", ""}, Kept::Channel},
        {"(name, parameter, channel)", [](auto, auto c) { AdvertisingSystem::Control(AD::ChannelInfo, "p", c); }, {"onChannelInfo", "p"}, Kept::Channel},
    };
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(c.overload);
        host.calls.clear();
        t.world.log.clear();
        // Both slots are emptied for each row, or a listener kept by the row before would look
        // like one kept by this row.
        receiver().Action = nullptr;
        receiver().ActionCh = nullptr;
        int videoHeard = 0, channelHeard = 0;
        c.send([&](bool) { ++videoHeard; }, [&](ChannelObj) { ++channelHeard; });

        ASSERT_EQ(host.calls.size(), 1u);
        EXPECT_EQ(host.calls[0], c.expected);
        // Commands sent with a channel listener are logged in a colour of their own; the others
        // share one, with or without a video listener.
        const char* colour = c.kept == Kept::Channel ? "#fbff00" : "#005aff";
        ASSERT_EQ(t.world.log.lines().size(), 1u);
        EXPECT_EQ(t.world.log.lines()[0].text, cellLine(colour, c.expected.method, c.expected.text));

        EXPECT_EQ(static_cast<bool>(receiver().Action), c.kept == Kept::Video);
        EXPECT_EQ(static_cast<bool>(receiver().ActionCh), c.kept == Kept::Channel);
        // Called directly and not through receive(), so this tests which listener was stored
        // without involving how replies are handled.
        if (receiver().Action) receiver().Action(true);
        if (receiver().ActionCh) receiver().ActionCh(ChannelObj(game::Channel::test, "", false, false, false, false));
        EXPECT_EQ(videoHeard, c.kept == Kept::Video ? 1 : 0) << "the kept listener is the one sent";
        EXPECT_EQ(channelHeard, c.kept == Kept::Channel ? 1 : 0) << "the kept listener is the one sent";
    }
}

// The name has to match exactly: a change of case, a trailing space or an extra letter leaves the
// waiting listener in place, even though a new one was passed along.
TEST_F(AdvertisingSystemTest, OnlyTheTwoVideoNamesReplaceThePendingVideoListener) {
    const struct {
        const char* name;
        bool replaces;
    } cases[] = {
        {"ADShowVideo", true},   {"TestADShowVideo", true}, {"ADShowNative", false},
        {"adshowvideo", false},  {"ADShowVideo ", false},   {"ADShowVideoX", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string heard;
        receiver().Action = [&](bool) { heard = "pending"; };
        // Both listeners write to heard, so running whatever is left in Action tells which of the
        // two survived.
        AdvertisingSystem::SendAdCommand(c.name, "one", [&](bool) { heard = "sent"; });
        ASSERT_TRUE(receiver().Action);
        receiver().Action(true);
        EXPECT_EQ(heard, c.replaces ? "sent" : "pending");
    }
    // A video command without a listener leaves none pending.
    receiver().Action = [](bool) {};
    // The listener is left out here, and the empty one still replaces what was waiting, so a later
    // reply cannot run a listener that belonged to an earlier video.
    AdvertisingSystem::SendAdCommand(AD::Video, "one");
    EXPECT_FALSE(receiver().Action);
}

TEST_F(AdvertisingSystemTest, FailedHostCallIsLoggedOncePerMethodAndTheGameGoesOn) {
    // The recording host reports a failure for names in this set, but it still records the call.
    host.missing.insert("ADShowVideo");
    host.missing.insert("ADShowQuit");
    bool heard = false;
    AdvertisingSystem::Control(AD::Video, "one", [&](bool) { heard = true; });
    AdvertisingSystem::Control(AD::Native, "101");
    AdvertisingSystem::Control(AD::Video, "one", [&](bool) { heard = true; });
    AdvertisingSystem::Control(AD::Quit);
    AdvertisingSystem::Control(AD::Quit);

    // Five sends make five recorded calls. The two video sends and the two quit sends fail, yet
    // they give 2 warnings and not 4, because a method is reported just the first time.
    ASSERT_EQ(host.calls.size(), 5u);
    EXPECT_EQ(host.calls[1], (eb::RecordingHost::Call{"ADShowNative", "101"}));
    EXPECT_EQ(t.world.log.count(eb::LogLevel::Warning), 2) << "one line for each failing method, however often sent";
    EXPECT_EQ(t.logCount("host call ADShowVideo failed: the host has no method ADShowVideo"), 1);
    EXPECT_EQ(t.logCount("host call ADShowQuit failed"), 1);
    EXPECT_EQ(t.world.log.count(eb::LogLevel::Error), 0);
    ASSERT_TRUE(receiver().Action) << "the listener stays pending after a failed call";
    receiver().Action(true);
    EXPECT_TRUE(heard);
}

TEST_F(AdvertisingSystemTest, ASendFromAThreadOtherThanTheWorldsStopsTheProcess) {
    // EXPECT_DEATH runs the statement in a child process, so the stop does not end the test run.
    // The pattern is a regular expression matched against the child's error output, hence the
    // escaped parentheses.
    EXPECT_DEATH(std::thread([] { AdvertisingSystem::Control(AD::Native, "101"); }).join(),
                 "HostLink::send\\('ADShowNative'\\) called from a thread other than the world's");
}

// Written without the fixture, which would create a receiver. All three commands reach the host,
// and the two that carried a listener give one warning each.
TEST(AdvertisingSystemWithoutReceiver, ListenersAreDroppedWithAWarningAndCommandsStillGoOut) {
    eb::TestWorld t;
    auto& host = t.world.system<eb::HostLink>().install(std::make_unique<eb::RecordingHost>());
    AdvertisingSystem::Control(AD::Video, "one", [](bool) {});
    AdvertisingSystem::Control(AD::ChannelInfo, [](ChannelObj) {});
    AdvertisingSystem::Control(AD::Native, "101");

    EXPECT_EQ(host.calls.size(), 3u);
    EXPECT_EQ(t.world.log.count(eb::LogLevel::Warning), 2);
    EXPECT_TRUE(t.logged("no ad receiver is live: the listener sent with ADShowVideo is dropped"));
}

TEST(AdvertisingSystemWithoutHostLink, TheReceiversWorldLogsTheCommands) {
    eb::TestWorld t;
    t.world.create("AdReceiver").add<game::AdAndroidMessage>();
    t.step();
    // The test installs no host and does not ask for the link itself, so finding the system here
    // shows that starting the receiver brought it into being.
    ASSERT_NE(t.world.findSystem<eb::HostLink>(), nullptr);
    EXPECT_TRUE(t.logged("Cell: onReady , parame:  ="));
}
