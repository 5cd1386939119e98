// The app's life in a window, driven through SDL's own event queue: going to the background
// pauses the level on its options menu with every touch cancelled and the sound paused; the
// return after a long gap steps an ordinary frame; low memory says what it dropped.
#include <chrono>
#include <cstdlib>
#include <thread>

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/GameSetup.h"
#include "app/InputDriver.h"
#include "app/WindowPresenter.h"
#include "engine/audio/Audio.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/host/HostLink.h"
#include "engine/host/RecordingHost.h"
#include "engine/platform/AppLife.h"
#include "engine/platform/SafeArea.h"
#include "engine/render/Renderer.h"
#include "game/GameInfo.h"
#include "game/level/BetweenScenesValues.h"

namespace app {
namespace {

class AppLifeTest : public ::testing::Test {
protected:
    void SetUp() override {
        setUpGame(world);
        options.width = 640;
        options.height = 360;
        presenter = std::make_unique<WindowPresenter>(options);
        ASSERT_TRUE(presenter->open(world, false));
        game::BetweenScenesValues::difficultyMedium = true;
        world.scenes.loadNow(game::kLevelScene);
        frames(3);
    }
    void TearDown() override {
        game::BetweenScenesValues::difficultyMedium = false;
        RunReport report;
        if (presenter) presenter->close(world, {}, report);
        EXPECT_EQ(report.status, 0);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            presenter->beginFrame(world);
            world.step();
            presenter->endFrame(world);
        }
    }
    void push(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        presenter->beginFrame(world);
    }
    bool shown(const char* name) const {
        const eb::SceneObject* o = world.find(name);
        return o && o->activeInHierarchy();
    }

    eb::World world;
    Options options;
    std::unique_ptr<WindowPresenter> presenter;
};

TEST_F(AppLifeTest, AwayPausesOnTheOptionsMenuAndTheReturnIsAnOrdinaryFrame) {
    auto& life = world.system<eb::AppLife>();
    world.input.press(3, {200, 150});  // a thumb on the movement pad
    frames(2);
    ASSERT_EQ(world.input.touches().size(), 1u);
    ASSERT_TRUE(shown("MovePad"));

    push(SDL_APP_WILLENTERBACKGROUND);
    push(SDL_APP_DIDENTERBACKGROUND);
    EXPECT_TRUE(life.away());
    EXPECT_EQ(world.time.timeScale, 0);
    EXPECT_TRUE(shown("OptionMenu"));
    EXPECT_FALSE(shown("MovePad")) << "the controls go as the options button takes them";
    EXPECT_TRUE(world.system<eb::Audio>().paused());
    EXPECT_EQ(world.log.count("app in the background: paused"), 1) << "a second event changes nothing";

    // Long beside the catch-up cap.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    push(SDL_APP_WILLENTERFOREGROUND);
    EXPECT_TRUE(life.away()) << "only once it is there";
    push(SDL_APP_DIDENTERFOREGROUND);
    EXPECT_FALSE(life.away());
    EXPECT_FALSE(world.system<eb::Audio>().paused());
    const double timeBefore = world.time.time;
    world.step();
    presenter->endFrame(world);
    EXPECT_LE(world.time.unscaledDeltaTime, world.time.maxDeltaTime);
    EXPECT_LT(world.time.unscaledDeltaTime, 0.3f) << "the time away is no frame";
    EXPECT_EQ(world.time.time, timeBefore) << "the pause menu holds the game";
    ASSERT_EQ(world.input.touches().size(), 1u);
    EXPECT_EQ(world.input.touches()[0].phase, eb::TouchPhase::Cancelled) << "a held touch ends cancelled, tapping nothing";
    frames(1);
    EXPECT_TRUE(world.input.touches().empty()) << "no finger stays down";
    EXPECT_TRUE(shown("OptionMenu"));
    // A picture of the return, to look at.
    if (const char* shot = std::getenv("APP_LIFE_SCREENSHOT")) {
        EXPECT_TRUE(world.system<eb::Renderer>().readPixels().writePng(shot, world.log));
    }
}

TEST_F(AppLifeTest, TheQuitQuestionKeepsItsSoundPausedAndAWindowAwayCountsAsTheBackground) {
    world.input.pressBackKey();  // the quit question: time stopped, sound paused
    frames(1);
    ASSERT_TRUE(world.system<eb::Audio>().paused());
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    presenter->beginFrame(world);
    EXPECT_TRUE(world.system<eb::AppLife>().away());
    EXPECT_FALSE(shown("OptionMenu")) << "a frozen game is left as it is";
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    presenter->beginFrame(world);
    EXPECT_FALSE(world.system<eb::AppLife>().away());
    EXPECT_TRUE(world.system<eb::Audio>().paused()) << "the quit question's pause stays";
}

TEST_F(AppLifeTest, LowMemorySaysWhatWasDropped) {
    push(SDL_APP_LOWMEMORY);
    EXPECT_EQ(world.log.count("low memory: "), 1);
    EXPECT_FALSE(world.system<eb::AppLife>().away());
}

// On a phone the cut-out comes from the host activity: a new window size or a display turned to
// the other landscape (which keeps the size) asks it again, and the pad moves clear of it.
TEST_F(AppLifeTest, ANewSizeOrATurnOfTheDisplayAsksTheHostForTheCutOutAgain) {
    auto& host = world.system<eb::HostLink>().install(std::make_unique<eb::RecordingHost>());
    host.numbers[eb::SafeArea::kInsetsMethod] = {100, 0, 0, 0};
    world.system<eb::SafeArea>().followHost({});
    ASSERT_EQ(world.screen.safe.left, 100);

    host.numbers[eb::SafeArea::kInsetsMethod] = {0, 0, 100, 0};
    SDL_Event e{};
    e.type = SDL_DISPLAYEVENT;
    e.display.event = SDL_DISPLAYEVENT_ORIENTATION;
    e.display.data1 = SDL_ORIENTATION_LANDSCAPE_FLIPPED;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    presenter->beginFrame(world);
    EXPECT_EQ(world.screen.safe, (eb::SafeInsets{0, 100, 0, 0}));

    host.numbers[eb::SafeArea::kInsetsMethod] = {0, 0, 0, 50};
    e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = options.width;
    e.window.data2 = options.height;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    presenter->beginFrame(world);
    EXPECT_EQ(world.screen.safe, (eb::SafeInsets{0, 0, 0, 50}));

    host.numbers[eb::SafeArea::kInsetsMethod] = {0, 0, 0, 10};
    frames(2);  // no event: the host is not asked every frame
    EXPECT_EQ(world.screen.safe.bottom, 50);
}

}  // namespace
}  // namespace app
