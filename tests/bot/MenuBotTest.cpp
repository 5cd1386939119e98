// The menu's bot on the game's own scenes: from the boot scene, past the intro video, through
// the play button and a difficulty button by touches, into the level.
#include <gtest/gtest.h>

#include "app/SceneSetup.h"
#include "engine/core/ProcessValues.h"
#include "engine/core/World.h"
#include "engine/gui/GuiTexture.h"
#include "engine/input/Input.h"
#include "game/GameInfo.h"
#include "bot/MenuBot.h"
#include "game/level/BetweenScenesValues.h"
#include "game/menus/ControllerVideo.h"

namespace app {
namespace {

using Difficulty = bot::MenuBot::Difficulty;

void setFlags(bool easy, bool medium, bool hard) {
    game::BetweenScenesValues::difficultyEasy = easy;
    game::BetweenScenesValues::difficultyMedium = medium;
    game::BetweenScenesValues::difficultyHard = hard;
}

// A fresh run of the app: the intro video has not played yet.
struct FreshRun {
    eb::World world;
    FreshRun() {
        eb::ProcessValues::reset();
        world.time.fixedFrameTime = 1.0f / 60.0f;
        world.screen = {1280, 720};
    }
    ~FreshRun() { eb::ProcessValues::reset(); }
};

// Whether a shown picture drawn after the button (a higher z, or the same z and made later, as
// the screen is drawn) covers its middle: a person would not see the button the bot taps.
bool hiddenUnderAPicture(const eb::World& world, const eb::SceneObject& button) {
    const glm::vec2 middle = button.get<eb::GuiTexture>()->screenRect().center();
    const float z = button.transform.position().z;
    bool after = false;  // made after the button
    for (const auto& o : world.objects()) {
        if (o.get() == &button) {
            after = true;
            continue;
        }
        const eb::GuiTexture* picture = o->get<eb::GuiTexture>();
        if (!o->activeInHierarchy() || !picture || !picture->enabled() || picture->color.w <= 0) continue;
        const float pz = o->transform.position().z;
        if ((pz > z || (pz == z && after)) && picture->screenRect().contains(middle)) return true;
    }
    return false;
}

TEST(MenuBotTest, FromBootThroughTheMenuIntoTheLevelWithTheDifficultyTapped) {
    struct Case {
        Difficulty difficulty;
        const char* name;
        const char* button;  // its object
        bool easy, medium, hard;  // the flags the button leaves
    };
    for (const Case c : {Case{Difficulty::Easy, "easy", "easyButton", true, false, false},
                         Case{Difficulty::Hard, "hard", "hardButton", false, false, true}}) {
        FreshRun run;
        registerSceneFiles(run.world);
        setFlags(!c.easy, !c.medium, !c.hard);  // an earlier game on another difficulty
        bot::MenuBot menu(run.world, c.difficulty);
        run.world.scenes.loadNow(game::kBootScene);

        bool videoSeen = false, tappedDuringVideo = false, difficultyInSight = false;
        std::size_t taps = 0;
        for (int frame = 0; frame < 3000 && !menu.done() && !menu.failed(); ++frame) {
            menu.beforeFrame();
            const eb::SceneObject* video = run.world.find("video1");
            const bool videoOn = video && video->activeInHierarchy();
            videoSeen = videoSeen || videoOn;
            if (menu.taps().size() > taps && videoOn) tappedDuringVideo = true;
            taps = menu.taps().size();
            if (taps == 1 && run.world.input.isHeld(bot::MenuBot::kTapFinger)) {  // the finger lands on it
                const eb::SceneObject* button = run.world.find(c.button);
                difficultyInSight = button && !hiddenUnderAPicture(run.world, *button);
            }
            run.world.step();
        }
        EXPECT_TRUE(menu.done()) << c.name;
        EXPECT_FALSE(menu.failed()) << c.name;
        EXPECT_EQ(run.world.scenes.activeName(), game::kLevelScene) << c.name;
        EXPECT_EQ(menu.taps(), (std::vector<std::string>{"play", c.name}));
        EXPECT_TRUE(videoSeen) << "the menu opens with its intro video";
        EXPECT_FALSE(tappedDuringVideo) << "the bot waits for the video's end, as a person would";
        EXPECT_TRUE(difficultyInSight) << c.name << ": the mother's face, shown with the difficulty screen, stays behind it";
        EXPECT_EQ(game::BetweenScenesValues::difficultyEasy, c.easy) << c.name;
        EXPECT_EQ(game::BetweenScenesValues::difficultyMedium, c.medium) << c.name;
        EXPECT_EQ(game::BetweenScenesValues::difficultyHard, c.hard) << c.name;
        EXPECT_TRUE(run.world.log.contains("showIconNavtive")) << "the boot scene ran";
    }
}

TEST(MenuBotTest, AMenuWithoutItsButtonsIsGivenUpOnWithTheReason) {
    FreshRun run;
    run.world.scenes.add(game::kMenuScene, [](eb::World& w) { w.create("Backdrop"); });
    bot::MenuBot menu(run.world, Difficulty::Medium);
    menu.giveUpSeconds = 1;
    run.world.scenes.loadNow(game::kMenuScene);
    for (int frame = 0; frame < 120 && !menu.failed(); ++frame) {
        menu.beforeFrame();
        run.world.step();
    }
    EXPECT_TRUE(menu.failed());
    EXPECT_FALSE(menu.done());
    EXPECT_TRUE(menu.taps().empty());
    EXPECT_TRUE(run.world.log.contains("the menu bot did not reach 'Scene' in 1 s: it was waiting for a play or medium button"));
}

}  // namespace
}  // namespace app
