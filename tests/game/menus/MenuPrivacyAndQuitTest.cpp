// The menu's scene file on the desktop: the privacy option shows the privacy text with a way
// back, the desktop host shows the same text for its privacy command, and quitting asks first.

#include <memory>

#include <gtest/gtest.h>

#include "engine/gui/ScreenQuestion.h"
#include "engine/host/DesktopHost.h"
#include "tests/game/menus/MenuFileFixture.h"

namespace game {
namespace {

// This fixture starts where the intro has ended and the menu's buttons are up, so a test can tap
// at once.
class MenuPrivacyAndQuitTest : public MenuFileTest {
protected:
    void SetUp() override {
        MenuFileTest::SetUp();
        // The loop ends as soon as the video is gone and gives up after 1800 steps, so an intro
        // that never ends fails the assertion below instead of hanging the run. A fatal failure
        // here also keeps the test body from running.
        for (int i = 0; i < 60 * 30 && shown("video1"); ++i) t.step();  // the intro, watched
        ASSERT_TRUE(shown("MenuButtons"));
    }
    // The host link takes ownership of the new host, and the returned reference is what the tests
    // ask about the quit question. A test that needs a host must call this before it sends a
    // command or taps quit.
    eb::DesktopHost& desktopHost() {
        return t.world.system<eb::HostLink>().install(std::make_unique<eb::DesktopHost>(t.world));
    }
};

TEST_F(MenuPrivacyAndQuitTest, ThePrivacyOptionShowsTheTextAndBackBringsTheButtons) {
    t.tap(0, middleOf("YsclBtn"));
    EXPECT_TRUE(shown("PrivacyMenu"));
    EXPECT_TRUE(shown("privacyText1"));
    EXPECT_FALSE(shown("MenuButtons"));
    t.tap(0, middleOf("privacyBackButton"));
    EXPECT_FALSE(shown("PrivacyMenu"));
    EXPECT_TRUE(shown("MenuButtons"));
    t.tap(0, middleOf("YsclBtn"));
    EXPECT_TRUE(shown("PrivacyMenu")) << "and again";
}

TEST_F(MenuPrivacyAndQuitTest, TheDesktopHostShowsTheSameTextForThePrivacyCommand) {
    desktopHost();
    ASSERT_TRUE(t.world.system<eb::HostLink>().send("YinSiZhengCe", "").ok);
    t.step();
    EXPECT_TRUE(shown("PrivacyMenu"));
    EXPECT_FALSE(shown("MenuButtons"));
    t.tap(0, middleOf("privacyBackButton"));
    EXPECT_TRUE(shown("MenuButtons"));
}

TEST_F(MenuPrivacyAndQuitTest, QuitAndTheBackKeyAskTheDesktopHostWhichAsksThePlayer) {
    eb::DesktopHost& desk = desktopHost();
    t.tap(0, middleOf("QuitButton"));
    ASSERT_NE(desk.quitQuestion(), nullptr) << "the quit button asks";
    EXPECT_TRUE(shown("MenuButtons"));
    // The question is asked for its rectangle before the tap, since answering it removes it and
    // the pointer is null from then on.
    t.tap(0, desk.quitQuestion()->noRect().center());
    EXPECT_EQ(desk.quitQuestion(), nullptr);
    EXPECT_FALSE(desk.quitRequested());
    EXPECT_TRUE(shown("MenuButtons")) << "no leaves the menu as it was";
    EXPECT_FALSE(shown("HelpMenu")) << "the no button's tap pressed nothing under it";

    // The "no" above must leave no trace: the second question has to open afresh, and only its
    // "yes" may set the quit request.
    t.backKey();
    t.step();
    ASSERT_NE(desk.quitQuestion(), nullptr) << "the back key asks too";
    t.tap(0, desk.quitQuestion()->yesRect().center());
    EXPECT_TRUE(desk.quitRequested());
}

}  // namespace
}  // namespace game
