/*
 * Checks the main menu's and the difficulty screen's buttons on scenes built by hand instead of
 * read from a scene file. Each fixture's constructor creates the objects, wires the buttons to
 * them, steps the world once and empties the recording host, so a test sees only the commands it
 * caused. The tests then tap with a finger or call pressed() directly, and read the result from
 * the objects' active flags, the host's calls and the clips that are playing. The difficulty flags
 * are static and outlive a world, so a test that depends on them sets them first.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/UrlOpener.h"
#include "game/GameInfo.h"
#include "game/menus/ClickBackButton.h"
#include "game/menus/ClickPlayButton.h"
#include "game/menus/DifficultyButtons.h"
#include "game/level/BetweenScenesValues.h"
#include "game/menus/HelpButtons.h"
#include "game/menus/MenuLinks.h"
#include "game/menus/MomHead.h"
#include "game/menus/StartTheApp.h"
#include "tests/game/menus/MenuFixture.h"

namespace game {
namespace {

using Call = eb::RecordingHost::Call;

// The menu scene as the game lays it out: the main screen (Menu, its buttons, the canvas), the
// difficulty screen, the help screen, the sound holder and the mother's face.
class MainMenuTest : public MenuFixture {
protected:
    // Builds the state in which the menu waits for the player: main screen shown, difficulty
    // screen, help screen and face hidden. The order of the button calls fixes their places, since
    // each one is put 120 pixels right of the one before.
    MainMenuTest() {
        menu = &make("Menu");
        menuButtons = &make("MenuButtons");
        canvas = &make("Canvas");
        difficultyMenu = &make("DifficultyMenu");
        difficultyMenu->setActive(false);
        help = &make("HelpMenu");
        help->setActive(false);
        sounds = &soundHolder();
        face = &make("MomFace");
        face->setActive(false);
        head = &make("MomHeadHolder").add<MomHead>();
        head->momFaceScare = face;
        head->ljudHolder = sounds;

        play = &button<ClickPlayButton>("PlayButton", menuButtons);
        play->Menu = menu;
        play->MenuButtons = menuButtons;
        play->difficultyMenu = difficultyMenu;
        play->ljudHolder = sounds;
        // The play button is given the object that carries MomHead, not the face itself: it arms
        // the scare there, and MomHead shows the face.
        play->momFaceScareHolder = &head->object();
        play->Canvas = canvas;

        back = &button<ClickBackButton>("BackButton", difficultyMenu);
        back->Menu = menu;
        back->MenuButtons = menuButtons;
        back->difficultyMenu = difficultyMenu;
        back->ljudHolder = sounds;
        back->Canvas = canvas;

        helpButton = &button<pressHelpButton>("HelpButton", menuButtons);
        closeButton = &button<PressCloseButton>("CloseButton", help);
        helpButton->HelpMenu = closeButton->HelpMenu = help;
        helpButton->menuButtons = closeButton->menuButtons = menuButtons;
        helpButton->ljudHolder = closeButton->ljudHolder = sounds;

        quit = &button<QuitApp>("QuitButton", menuButtons);
        quit->ljudHolder = sounds;
        moreGames = &button<MoreGamesLink>("MoreGamesButton", menuButtons);
        moreInfo = &button<clickMoreInfo>("MoreInfoButton", menuButtons);
        privacy = &button<clickPrivacyOption>("PrivacyButton", menuButtons);
        privacy->menuButtons = menuButtons;

        // Each link gets a different address, so a test can tell which button opened which.
        auto& opener = t.world.system<eb::UrlOpener>();
        opener.setAddress(kMoreGamesSetting, "https://example.org/more");
        opener.setAddress(kWebSiteSetting, "https://example.org/site");
        // The step comes before the clearing, so that commands sent while the components start do
        // not count against a test.
        t.step();
        host.calls.clear();
    }

    // Reads the object's own flag, so a hidden parent makes no difference to the answer.
    bool shown(const eb::SceneObject* o) const { return o->activeSelf(); }

public:  // the cases' tables pick buttons from here
    // Protected would not do: a TEST_F body is a derived class, and C++ does not let it reach
    // protected members through a plain MainMenuTest&, which is what the table's lambdas take.
    eb::SceneObject *menu, *menuButtons, *canvas, *difficultyMenu, *help, *sounds, *face;
    MomHead* head;
    ClickPlayButton* play;
    ClickBackButton* back;
    pressHelpButton* helpButton;
    PressCloseButton* closeButton;
    QuitApp* quit;
    MoreGamesLink* moreGames;
    clickMoreInfo* moreInfo;
    clickPrivacyOption* privacy;
};

TEST_F(MainMenuTest, EachButtonSendsItsCommandsInOrderWithItsClick) {
    struct Case {
        const char* name;
        // A function instead of a pointer lets a row name its button through the fixture it is
        // handed, and brings the different button types to one Button*.
        std::function<Button*(MainMenuTest&)> button;
        std::vector<Call> commands;
        int clicks;
    };
    const Case cases[] = {
        {"play", [](MainMenuTest& m) { return m.play; },
         {{"ADShowNative", "102"}, {"TestADShowNative", "102"}}, 1},
        {"back", [](MainMenuTest& m) { return m.back; }, {}, 1},
        {"help", [](MainMenuTest& m) { return m.helpButton; }, {{"ADShowNative", "101"}}, 1},
        {"close help", [](MainMenuTest& m) { return m.closeButton; }, {{"ADShowNative", "107"}}, 1},
        {"quit", [](MainMenuTest& m) { return m.quit; }, {{"ADShowQuit", ""}}, 1},
        {"more games", [](MainMenuTest& m) { return m.moreGames; }, {}, 0},
        {"more info", [](MainMenuTest& m) { return m.moreInfo; }, {}, 0},
        {"privacy", [](MainMenuTest& m) { return m.privacy; }, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Button* b = c.button(*this);
        b->object().setActive(true);  // its screen may be hidden; the test presses it directly
        // No step runs in this loop, so the commands and the click must come straight from
        // pressed(), and the scare that play arms gets no frame to fire in.
        b->pressed();
        // The whole list is compared, so a command too many or in the wrong order fails as well as
        // a missing one.
        EXPECT_EQ(host.calls, c.commands);
        EXPECT_EQ(playingOver("click"), c.clicks);
        host.calls.clear();
        // The click lasts a second and would still be playing at the next row: after play, the
        // back button would count 2 instead of 1.
        t.world.system<eb::Audio>().useNullDevice();  // stops the clicks
    }
}

TEST_F(MainMenuTest, PlaySwapsTheScreensAndTheFaceScareFiresAtTheNextStep) {
    tapOn(*play);
    EXPECT_TRUE(shown(difficultyMenu));
    EXPECT_FALSE(shown(menu));
    EXPECT_FALSE(shown(menuButtons));
    EXPECT_FALSE(shown(canvas));
    t.step();
    EXPECT_TRUE(shown(face));
    // Lowered again, the flag shows that the scare is spent and not waiting to fire once more.
    EXPECT_FALSE(head->faceReady);
    EXPECT_EQ(playingOver("scream"), 1);

    tapOn(*back);
    EXPECT_FALSE(shown(difficultyMenu));
    EXPECT_TRUE(shown(menu) && shown(menuButtons) && shown(canvas));
    EXPECT_TRUE(shown(face)) << "nothing hides the face again";
}

TEST_F(MainMenuTest, FaceNotHoldsAnArmedScareBackButTheScreensStillChange) {
    head->faceNot = true;
    tapOn(*play);
    // Three steps, not one, show that the scare is held back and not merely a frame late.
    t.step(3);
    EXPECT_FALSE(shown(face));
    EXPECT_TRUE(head->faceReady);
    EXPECT_EQ(playingOver("scream"), 0);
    EXPECT_TRUE(shown(difficultyMenu));
    // The two are play's ADShowNative and TestADShowNative, sent even though the scare is held.
    EXPECT_EQ(host.calls.size(), 2u);

    head->faceNot = false;
    t.step();
    EXPECT_TRUE(shown(face)) << "the armed scare fires once it is let go";
}

TEST_F(MainMenuTest, OnlyALiftInsideTheButtonActs) {
    const glm::vec2 on = centreOf(*helpButton);
    // The eight buttons' insets run from x 100 to 940 in steps of 120, each 100 wide. The last
    // ends at 1040, so x 1800 is clear of them all.
    const glm::vec2 off{1800, 1000};

    t.press(0, on);  // began on it, lifted elsewhere
    t.step();
    t.moveTo(0, off);
    t.step();
    t.release(0);
    t.step();
    EXPECT_FALSE(shown(help));

    t.press(0, off);  // began elsewhere, lifted on it
    t.step();
    t.moveTo(0, on);
    t.step();
    t.release(0);
    t.step();
    EXPECT_TRUE(shown(help));
    // A single command also proves that the first touch, lifted elsewhere, sent nothing.
    EXPECT_EQ(host.calls, (std::vector<Call>{{"ADShowNative", "101"}}));

    t.press(1, centreOf(*closeButton));  // a cancelled touch does not count
    t.step();
    t.cancel(1);
    t.step();
    EXPECT_TRUE(shown(help));
}

TEST_F(MainMenuTest, TwoFingersLiftedOnAButtonInOneFrameActTwice) {
    t.press(0, centreOf(*quit));
    // Ten pixels right of the centre is still well inside a button 100 wide, so both fingers are
    // on it.
    t.press(1, centreOf(*quit) + glm::vec2(10, 0));
    t.step();
    t.release(0);
    t.release(1);
    t.step();
    EXPECT_EQ(host.calls, (std::vector<Call>{{"ADShowQuit", ""}, {"ADShowQuit", ""}}));
}

TEST_F(MainMenuTest, QuitWithAHostThatIgnoresItLeavesTheMenuRunning) {
    // The button only sends its command and leaves the quitting to the host, so with no answer the
    // menu must stay usable.
    host.missing.insert("ADShowQuit");
    tapOn(*quit);
    t.step(5);
    EXPECT_TRUE(shown(menu) && shown(menuButtons) && shown(canvas));
    EXPECT_FALSE(t.world.scenes.loadPending());
    tapOn(*helpButton);
    EXPECT_TRUE(shown(help)) << "the menu still answers";
}

TEST_F(MainMenuTest, LinksOpenTheAddressSettingsAndPrivacyHidesTheMainButtons) {
    tapOn(*moreGames);
    tapOn(*moreInfo);
    EXPECT_EQ(t.world.system<eb::UrlOpener>().opened(),
              (std::vector<std::string>{"https://example.org/more", "https://example.org/site"}));
    EXPECT_TRUE(host.calls.empty());
    // Tapped last because it hides MenuButtons, the parent of both link buttons, and a finger
    // could not reach them after that.
    tapOn(*privacy);
    EXPECT_FALSE(shown(menuButtons));
    EXPECT_TRUE(shown(menu));
}

TEST(StartTheAppTest, TheMenuUnpausesSoundAndShowsItsButtons) {
    eb::TestWorld t;
    // Sound starts paused and the buttons hidden, so that the one step below has both to undo.
    t.world.system<eb::Audio>().setPaused(true);
    auto& buttons = t.world.create("MenuButtons");
    buttons.setActive(false);
    t.world.create("Start").add<StartTheApp>().menuButtons = &buttons;
    t.step();
    EXPECT_FALSE(t.world.system<eb::Audio>().paused());
    EXPECT_TRUE(buttons.activeSelf());
}

}  // namespace
}  // namespace game

namespace game {
namespace {

class DifficultyTest : public MenuFixture {
protected:
    DifficultyTest() {
        auto* sounds = &soundHolder();
        loading = &make("LoadingText");
        loading->setActive(false);
        easy = &button<ClickEasyButton>("EasyButton");
        medium = &button<ClickMediumButton>("MediumButton");
        hard = &button<ClickHardButton>("HardButton");
        backButton = &make("BackButton");
        // Every button is given all three and the back button, because whichever is touched hides
        // the whole set. The casts give the braced list one element type, without which the loop
        // would not compile.
        for (DifficultyButton* b : {static_cast<DifficultyButton*>(easy), static_cast<DifficultyButton*>(medium),
                                    static_cast<DifficultyButton*>(hard)}) {
            b->backButton = backButton;
            b->easyButton = &easy->object();
            b->mediumButton = &medium->object();
            b->hardButton = &hard->object();
            b->ljudHolder = sounds;
            b->loadingText = loading;
        }
        // An empty level under the real name gives the load a target without building the game's
        // level.
        t.world.scenes.add(kLevelScene, [](eb::World&) {});
        t.step();
        host.calls.clear();
    }

    eb::SceneObject *loading, *backButton;
    ClickEasyButton* easy;
    ClickMediumButton* medium;
    ClickHardButton* hard;
};

TEST_F(DifficultyTest, HardAfterEasyLeavesExactlyHardAndTheLevelLoads) {
    // Two stale flags at once show that choosing a difficulty clears the others and does not just
    // set its own.
    BetweenScenesValues::difficultyEasy = true;  // an earlier game on easy
    BetweenScenesValues::difficultyMedium = true;
    t.press(0, centreOf(*hard));
    t.step();
    t.release(0);
    t.world.step();  // the lifting frame: the load waits for its end
    EXPECT_FALSE(BetweenScenesValues::difficultyEasy);
    EXPECT_FALSE(BetweenScenesValues::difficultyMedium);
    EXPECT_TRUE(BetweenScenesValues::difficultyHard);
    EXPECT_EQ(host.calls, (std::vector<Call>{{"ADShowNative", "102"}})) << "sent after the load was asked for";
    EXPECT_EQ(t.world.scenes.activeName(), kLevelScene);
}

TEST_F(DifficultyTest, ATouchTakesTheScreensButtonsAwayAndShowsTheLoadingText) {
    // Pressed directly and never stepped, so the load is still pending and this screen's objects
    // are still there to be checked.
    easy->pressed();
    EXPECT_TRUE(loading->activeSelf());
    for (auto* o : {backButton, &easy->object(), &medium->object(), &hard->object()}) EXPECT_FALSE(o->activeSelf());
    EXPECT_TRUE(t.world.scenes.loadPending());
    EXPECT_EQ(playingOver("click"), 1);
    EXPECT_TRUE(BetweenScenesValues::difficultyEasy);
}

}  // namespace
}  // namespace game
