// The intro video of the menu's scene file holds the input: what is pressed during it reaches
// no button under it, and a tap skips it from its first second (or at once, once seen).

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/platform/DesktopControls.h"
#include "engine/video/MoviePlayer.h"
#include "tests/game/menus/MenuFileFixture.h"

namespace game {
namespace {

class IntroVideoInputTest : public MenuFileTest {
protected:
    // Seconds into the clip of that name that plays now, or -1.
    double playing(const char* clip) {
        for (const auto& p : t.world.system<eb::Audio>().playing())
            if (p.clip == clip) return p.time;
        return -1;
    }
    // Frames, with the desktop's keys fed as the window would, until the video is gone.
    int playUntilTheVideoEnds() {
        int frames = 0;
        for (; shown("video1") && frames < 60 * 30; ++frames) frame();
        return frames;
    }
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            keys.apply(t.world);
            t.step();
        }
    }
    eb::DesktopControls keys;
};

TEST_F(IntroVideoInputTest, SpaceAndEscapeDuringTheIntroAreDropped) {
    ASSERT_TRUE(shown("video1"));
    host.calls.clear();
    frame(30);
    keys.keyDown(eb::KeyAction::Tap);  // the centre: the help button, under the video
    keys.keyDown(eb::KeyAction::Back);
    frame();
    keys.keyUp(eb::KeyAction::Tap);
    keys.keyUp(eb::KeyAction::Back);
    frame(2);
    EXPECT_TRUE(shown("video1")) << "half a second in, a tap does not skip it";
    EXPECT_GT(playUntilTheVideoEnds(), 60 * 4) << "the intro played to its end";
    frame(60 * 5);
    EXPECT_FALSE(shown("HelpMenu")) << "the tap never reached the help button";
    EXPECT_TRUE(shown("MenuButtons"));
    EXPECT_FALSE(sent("ADShowNative", "101"));
    EXPECT_FALSE(sent("ADShowQuit", "")) << "nor the back key the menu";
}

TEST_F(IntroVideoInputTest, TheSoundtrackKeepsToTheVideoAndTheAmbienceToTheMenu) {
    ASSERT_TRUE(shown("video1"));
    frame(90);
    const auto* movie = t.world.find("video1")->get<eb::MoviePlayer>();
    ASSERT_NE(movie, nullptr);
    EXPECT_NEAR(playing("introSoundtrack"), movie->time(), 1.0 / 30) << "the candle, the creak, the face and the title land on the picture";
    EXPECT_GE(playing("menuAmbience"), 0);
    playUntilTheVideoEnds();
    EXPECT_LT(playing("introSoundtrack"), 0) << "it ends with the video";
    frame(60 * 30);
    EXPECT_GE(playing("menuAmbience"), 0) << "the ambience goes on under the menu";

    // Skipped, the soundtrack stops with the picture.
    ControllerVideo::PlayerOnce = false;
    ControllerVideo::introSeen = true;
    ControllerVideo::instance.reset();
    t.world.scenes.loadNow(kMenuScene);
    frame(30);
    ASSERT_GE(playing("introSoundtrack"), 0);
    t.tap(0, middleOf("HelpButton"));
    frame();
    EXPECT_FALSE(shown("video1"));
    EXPECT_LT(playing("introSoundtrack"), 0);
}

TEST_F(IntroVideoInputTest, ATapSkipsItFromItsFirstSecondOrAtOnceWhenSeen) {
    struct Case {
        bool seenBefore;
        float tapAt;   // seconds into the intro
        bool skips;
    };
    const Case cases[] = {{false, 0.5f, false}, {false, 1.2f, true}, {true, 0.2f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tapAt);
        // The menu opens afresh with its intro, in a run that has or has not seen it.
        ControllerVideo::PlayerOnce = false;
        ControllerVideo::introSeen = c.seenBefore;
        ControllerVideo::instance.reset();
        t.world.scenes.loadNow(kMenuScene);
        frame();
        ASSERT_TRUE(shown("video1"));
        frame(static_cast<int>(c.tapAt * 60));
        const glm::vec2 help = middleOf("HelpButton");
        t.press(0, help);
        frame();
        t.release(0);
        frame();
        EXPECT_EQ(!shown("video1"), c.skips);
        playUntilTheVideoEnds();
        frame(2);
        EXPECT_FALSE(shown("HelpMenu")) << "the skipping tap pressed no button";
        EXPECT_TRUE(ControllerVideo::introSeen);
        t.tap(0, help);  // the menu is the player's now
        EXPECT_TRUE(shown("HelpMenu"));
        t.world.scenes.loadNow(kMenuScene);
        frame();
        EXPECT_FALSE(shown("video1")) << "once a run";
    }
}

}  // namespace
}  // namespace game
