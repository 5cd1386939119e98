/*
 * Checks the components that place ads and channel details on screen, using the recording host and
 * live receiver of the fixture. ADEvent asks for channel info when it starts, and a reply given to
 * the receiver sets its label and hides or shows its three objects. AdShow turns its operations
 * and the back key into host commands. AdShowIcon decides once, at scene start, from the flag the
 * receiver stored last.
 */
#include <string>
#include <vector>

#include "engine/gui/GuiText.h"
#include "engine/gui/TextLabel.h"
#include "game/ads/ADEvent.h"
#include "game/ads/AdShow.h"
#include "tests/game/ads/AdsFixture.h"

namespace game {
namespace {

using Call = eb::RecordingHost::Call;

// Builds the reply as JSON text with all four flags set alike. The mail goes in as it is, so it
// must not contain a quote or a backslash.
std::string channelReply(bool flags, const std::string& mail) {
    const std::string on = flags ? "true" : "false";
    return R"({"channelName":"test","mail":")" + mail + R"(","moreGames":)" + on + R"(,"ysclBtn":)" + on +
           R"(,"showMail":)" + on + R"(,"showAdIcon":)" + on + "}";
}

using AdShowTest = AdsFixture;

class ADEventTest : public AdsFixture {
protected:
    // The base fixture has already stepped and cleared the recorded calls, so whatever the host
    // holds after this constructor comes from ADEvent alone.
    ADEventTest() {
        // A text that no reply would produce, so a test can tell an untouched label from a written
        // one.
        email.add<eb::TextLabel>().text = "scene text";
        auto& e = t.world.create("ChannelScreen").add<ADEvent>();
        e.Email = &email;
        e.MoreGame = &moreGame;
        e.YsclBtn = &privacy;
        t.step();
    }
    const std::string& label() const { return email.get<eb::TextLabel>()->text; }

    // These are initialised after the base fixture and before the constructor body above, which
    // already uses them.
    eb::SceneObject& email = t.world.create("Email");
    eb::SceneObject& moreGame = t.world.create("MoreGame");
    eb::SceneObject& privacy = t.world.create("Privacy");
};

TEST_F(ADEventTest, AsksOnceAndShowsOrHidesByTheReply) {
    EXPECT_EQ(host.calls, (std::vector<Call>{{"onChannelInfo", ""}}));

    // The reply acts within the call itself; no step is needed before the checks.
    receiver().callChannel(channelReply(false, "help@example.com"));
    EXPECT_FALSE(email.activeSelf());
    EXPECT_FALSE(moreGame.activeSelf());
    EXPECT_FALSE(privacy.activeSelf());
    EXPECT_EQ(label(), "客服邮箱:help@example.com") << "the hidden line still gets the address";
}

TEST_F(ADEventTest, AnEmptyMailLeavesThePrefixAlone) {
    receiver().callChannel(channelReply(true, ""));
    EXPECT_TRUE(email.activeSelf() && moreGame.activeSelf() && privacy.activeSelf());
    EXPECT_EQ(label(), "客服邮箱:");
}

TEST_F(ADEventTest, NoReplyKeepsTheScenesVisibility) {
    t.step(30);
    EXPECT_TRUE(email.activeSelf() && moreGame.activeSelf() && privacy.activeSelf());
    EXPECT_EQ(label(), "scene text");
}

TEST_F(ADEventTest, AReplyAfterTheScreenIsGoneTouchesNothing) {
    t.world.destroy(*t.world.find("ChannelScreen"));
    // Lets the destruction finish before the late reply comes in.
    t.step();
    // The flags are false, so a listener still acting for the dead screen would show itself by
    // hiding the email object.
    receiver().callChannel(channelReply(false, "late@example.com"));
    EXPECT_TRUE(email.activeSelf());
    EXPECT_EQ(label(), "scene text");
}

TEST_F(AdShowTest, AsksForANativeAdForANativeAdAndTurnsTheBackKeyIntoQuit) {
    t.world.create("Ads").add<AdShow>();
    t.step();
    EXPECT_EQ(host.calls, (std::vector<Call>{{"ADShowNative", "144"}}));
    host.calls.clear();
    t.backKey();
    // Several steps pass after one press, so a command repeated on each step would give more than
    // two calls.
    t.step(3);
    t.backKey();
    t.step();
    EXPECT_EQ(host.calls, (std::vector<Call>{{"ADShowQuit", ""}, {"ADShowQuit", ""}})) << "once per press";
}

TEST_F(AdShowTest, OperationsSendTheirFixedCommands) {
    auto& ads = t.world.create("Ads").add<AdShow>();
    t.step();
    host.calls.clear();
    ads.AdCom();
    ads.AdComtest();
    ads.AdLoad();
    ads.AdWin();
    ads.Adother();
    ads.AdYscl();
    ads.AdMore();
    ads.AdQuit();
    ads.AdTest();
    // The whole list is compared, so the order and the absence of extra calls are checked along
    // with the names and numbers.
    EXPECT_EQ(host.calls, (std::vector<Call>{{"ADShowNative", "101"},
                                             {"TestADShowNative", "101"},
                                             {"ADShowNative", "102"},
                                             {"ADShowNative", "103"},
                                             {"ADShowNative", "107"},
                                             {"YinSiZhengCe", ""},
                                             {"ADShowMoreExciting", ""},
                                             {"ADShowQuit", ""},
                                             {"TestADInterstitial", ""}}));
}

TEST_F(AdShowTest, TheAdIconFollowsTheLastRepliesAtSceneStartOnly) {
    // The scene is described by a function, so each load builds a new icon that decides afresh.
    t.world.scenes.add("Level", [](eb::World& w) { w.create("AdIcon").add<AdShowIcon>(); });
    t.world.scenes.loadNow("Level");
    t.step();
    // A hidden icon is not found by name, so null here stands for not shown.
    EXPECT_EQ(t.world.find("AdIcon"), nullptr) << "hidden before any reply";

    // Stores a true flag in the receiver, which lives on through the load below.
    receiver().callChannel(channelReply(true, "a@b.c"));
    t.step();
    EXPECT_EQ(t.world.find("AdIcon"), nullptr) << "a later reply is not followed";

    t.world.scenes.loadNow("Level");
    t.step();
    EXPECT_NE(t.world.find("AdIcon"), nullptr) << "the next scene decides on the stored reply";
}

}  // namespace
}  // namespace game
