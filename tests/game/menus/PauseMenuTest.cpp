/*
 * Walks the level's pause screens through their states: playing, options open and the question
 * whether to quit, entered by taps or the back key. state() folds the visible objects, the time
 * scale and the pause flag into one string, so a transition is checked as a whole. The constructor
 * points several buttons at the same objects, since what one of them hides another has to bring
 * back. The yes button leaves through the startGameOverAds component on the controller, which
 * loads the menu scene registered here with an empty builder.
 */
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "game/GameInfo.h"
#include "game/level/startGameOverAds.h"
#include "game/menus/OptionButtons.h"
#include "game/menus/QuitButtons.h"
#include "game/menus/StopAllSound.h"
#include "game/player/PickUpObject.h"
#include "tests/game/menus/MenuFixture.h"

namespace game {
namespace {

using Call = eb::RecordingHost::Call;

// The level's controls and its two pause screens, wired as the level scene wires them.
class PauseMenuTest : public MenuFixture {
protected:
    PauseMenuTest() {
        t.world.scenes.add(kMenuScene, [](eb::World&) {});
        joystick = &make("Joystick");
        ring = &make("JoystickRing");
        flashlight = &make("FlashlightButton");
        mapButton = &make("MapButton");
        mapButton->setActive(false);
        audioStop = &make("AudioStop");
        audioStop->add<StopAllSound>();
        pickUp = &make("Player").add<PickUpObject>();
        auto& black = make("BlackScreen");
        black.setActive(false);
        auto& controller = make("GameController");
        controller.add<startGameOverAds>().blackScreen = &black;

        optionsButton = &button<PressOptionButton>("OptionsButton");
        optionsMenu = &make("OptionsMenu");
        closeOptions = &button<CloseOptionButton>("CloseOptions", optionsMenu);
        quitMenu = &make("QuitMenu");
        no = &button<PressNoButton>("NoButton", quitMenu);
        yes = &button<PressYesButton>("YesButton", quitMenu);
        back = &make("BackKey").add<PressBackButton>();

        optionsButton->optionMenu = closeOptions->optionMenu = optionsMenu;
        // Each class keeps its own reference. If one of them pointed elsewhere, the joystick
        // hidden by one button would not come back with another.
        for (auto* refs : {&optionsButton->joystick, &closeOptions->joystick, &back->joystick, &no->joystick})
            *refs = joystick;
        for (auto* refs : {&optionsButton->joystickRing, &closeOptions->joystickRing, &back->joystickRing, &no->joystickRing})
            *refs = ring;
        optionsButton->flashlightButton = closeOptions->flashlightButton = no->flashlight = flashlight;
        optionsButton->mapButton = closeOptions->mapButton = no->mapButton = mapButton;
        // Both ways back into play read playerHaveMap through this object to decide whether the
        // map button is shown again.
        closeOptions->gotTheMap = no->checkIfMap = &pickUp->object();
        back->quitGameMenu = quitMenu;
        back->audioStop = no->audioStop = audioStop;
        back->optionsMenu = optionsMenu;
        back->optionsButton = no->optionsButton = &optionsButton->object();
        // In these two classes optionMenu is the quit screen, not the options screen.
        no->optionMenu = yes->optionMenu = quitMenu;
        yes->gameController = &controller;

        optionsMenu->setActive(false);
        quitMenu->setActive(false);
        t.step();
        host.calls.clear();
    }

    // The screen state as one line: what is shown, time scale, sound.
    std::string state() {
        std::string s;
        // Names come out in the order of this list, each followed by a space, so the expected
        // strings must keep the same order.
        for (auto* o : {joystick, ring, flashlight, mapButton, &optionsButton->object(), optionsMenu, quitMenu})
            if (o->activeSelf()) s += o->name + " ";
        // The cast drops the fraction: a scale of 0.1 would print as 0, just like stopped time.
        // That is why the yes case compares the scale as a float.
        s += "time " + std::to_string(static_cast<int>(t.world.time.timeScale));
        s += t.world.system<eb::Audio>().paused() ? " paused" : " sound";
        return s;
    }
    // The press takes effect in the step after it, so calling this twice gives two presses in two
    // separate frames.
    void backKey() {
        t.backKey();
        t.step();
    }

    eb::SceneObject *joystick, *ring, *flashlight, *mapButton, *audioStop, *optionsMenu, *quitMenu;
    PickUpObject* pickUp;
    PressOptionButton* optionsButton;
    CloseOptionButton* closeOptions;
    PressNoButton* no;
    PressYesButton* yes;
    PressBackButton* back;

    static constexpr const char* kPlaying = "Joystick JoystickRing FlashlightButton OptionsButton time 1 sound";
    static constexpr const char* kPlayingWithMap =
        "Joystick JoystickRing FlashlightButton MapButton OptionsButton time 1 sound";
    // The options stop time but leave the sound on; only the quit question pauses the sound as
    // well.
    static constexpr const char* kOptions = "OptionsButton OptionsMenu time 0 sound";
};

TEST_F(PauseMenuTest, OptionsOpenWithTwoCommandsAndCloseWithoutTheMapUntilItIsFound) {
    EXPECT_EQ(state(), kPlaying);
    tapOn(*optionsButton);
    EXPECT_EQ(state(), kOptions);
    EXPECT_EQ(host.calls, (std::vector<Call>{{"ADShowNative", "101"}, {"TestADInterstitial", ""}}));

    tapOn(*closeOptions);
    EXPECT_EQ(state(), kPlaying) << "closed before the map was found";

    pickUp->playerHaveMap = true;
    tapOn(*optionsButton);
    tapOn(*closeOptions);
    EXPECT_EQ(state(), kPlayingWithMap);
    // Two openings at two commands each make the 4.
    EXPECT_EQ(host.calls.size(), 4u) << "closing sends nothing";
}

TEST_F(PauseMenuTest, TheBackKeyFromEachStateAndTheNoButtonBack) {
    struct Case {
        const char* name;
        bool fromOptions;
        // With 2, the second press comes while the question is already open and must change
        // nothing.
        int backPresses;
        bool mapFound;
        const char* confirming;
        const char* afterNo;
    };
    // The back key hides the joystick, its ring and the options button, but it has no reference to
    // the flashlight button. That one stays visible when the key is pressed during play, and is
    // missing in the rows that come from the options, because opening them has already hidden it.
    // The no button restores all of them from either side.
    const Case cases[] = {
        {"from playing", false, 1, false, "FlashlightButton QuitMenu time 0 paused", kPlaying},
        {"while the options are open", true, 1, false, "QuitMenu time 0 paused", kPlaying},
        {"twice", false, 2, false, "FlashlightButton QuitMenu time 0 paused", kPlaying},
        {"from the options with the map found", true, 1, true, "QuitMenu time 0 paused", kPlayingWithMap},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one world, and each can begin in play only because the row before ended
        // with the no button. The row with the map comes last, as it leaves the map button on
        // screen.
        pickUp->playerHaveMap = c.mapFound;
        if (c.fromOptions) tapOn(*optionsButton);
        for (int i = 0; i < c.backPresses; ++i) backKey();
        EXPECT_EQ(state(), c.confirming);
        tapOn(*no);
        EXPECT_EQ(state(), c.afterNo);
        host.calls.clear();
    }
}

TEST_F(PauseMenuTest, YesLeavesForTheMenuOnceWithSoundStillPaused) {
    backKey();
    t.press(0, centreOf(*yes));
    // Five pixels off the centre is still inside the button, so both fingers press it.
    t.press(1, centreOf(*yes) + glm::vec2(5, 5));
    t.step();
    t.release(0);
    t.release(1);
    t.world.step();
    // Each press sends its command, but the second request to leave is ignored by
    // startGameOverAds, so the counts differ: two commands, one load.
    EXPECT_EQ(host.calls, (std::vector<Call>{{"ADShowNative", "102"}, {"ADShowNative", "102"}}));
    EXPECT_EQ(t.world.scenes.activeName(), kMenuScene);
    // Counted in the log because the builder for this scene is empty and keeps no count.
    EXPECT_EQ(t.logCount("scene 'Menu' loaded"), 1) << "two presses, one return";
    EXPECT_TRUE(t.world.system<eb::Audio>().paused()) << "the menu clears the pause when it begins";
    EXPECT_FLOAT_EQ(t.world.time.timeScale, 1);
}

TEST(BackToMenuTest, ItsSceneStartsAtNormalTimeAndFullVolume) {
    eb::TestWorld t;
    t.world.time.timeScale = 0.1f;
    t.world.system<eb::Audio>().setListenerVolume(0.3f);
    t.world.create("Back").add<backToMenu>();
    t.step();
    EXPECT_FLOAT_EQ(t.world.time.timeScale, 1);
    EXPECT_FLOAT_EQ(t.world.system<eb::Audio>().listenerVolume(), 1);
}

}  // namespace
}  // namespace game
