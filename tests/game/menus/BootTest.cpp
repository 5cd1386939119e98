/*
 * Follows the game from its boot scene to the menu and checks the small components that act when a
 * scene begins. The tests register scenes as builder functions, load them at once and step frames,
 * then read the host calls, the active scene, time scale and sound. Values that must last from one
 * scene to the next, such as whether the intro has played, are tested by loading scenes in turn.
 * The order in which scenes are added matters, because it sets their build index. A separate test
 * covers text size on different screens.
 */
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/gui/GuiText.h"
#include "engine/video/MoviePlayer.h"
#include "game/GameInfo.h"
#include "game/menus/BulletTextScript.h"
#include "game/menus/ControllerVideo.h"
#include "game/menus/IntroVideoMenu.h"
#include "game/menus/Loading.h"
#include "game/menus/SceneResets.h"
#include "tests/game/ads/AdsFixture.h"

namespace game {
namespace {

using Call = eb::RecordingHost::Call;

// The fixture's fresh run starts each test with the intro video not yet played.
class BootTest : public AdsFixture {
protected:

    // A short movie of two frames at 10 per second.
    eb::MovieRef shortMovie() {
        // Each frame is 2 x 2 pixels of four bytes, hence 16. Two frames at 10 per second make a
        // movie of 0.2 s.
        const std::vector<std::vector<std::uint8_t>> frames(2, std::vector<std::uint8_t>(16, 255));
        return eb::Movie::decode("intro", eb::encodeMovie(2, 2, 10, frames), t.world.log);
    }
    // The menu as far as the intro video goes: the run's controller and the video object.
    void buildMenu(eb::World& world) {
        // Created on each menu load, as the real scene would do; a controller that finds an
        // earlier one still alive removes itself.
        world.create("VideoController").add<ControllerVideo>();
        auto& video = world.create("Video1");
        video.add<eb::MoviePlayer>().movie = shortMovie();
        world.create("Intro").add<IntroVideoMenu>().video1 = &video;
    }
};

TEST_F(BootTest, BootPlacesTheIconThenOpensTheMenu) {
    t.world.scenes.add(kBootScene, [](eb::World& w) { w.create("Loader").add<Loading>(); });
    t.world.scenes.add(kMenuScene, [](eb::World&) {});
    t.world.scenes.loadNow(kBootScene);
    t.step();
    // Comparing the whole list also proves that boot sends the host nothing else.
    EXPECT_EQ(host.calls, (std::vector<Call>{{"showIconNavtive", "right_top_50_20"}}));
    EXPECT_EQ(t.world.scenes.activeName(), kMenuScene) << "the boot scene is left in the frame it begins";
}

TEST_F(BootTest, TheIntroVideoPlaysOncePerRunAcrossReturnsToTheMenu) {
    t.world.scenes.add(kMenuScene, [this](eb::World& w) { buildMenu(w); });
    t.world.scenes.add(kLevelScene, [](eb::World&) {});
    t.world.scenes.loadNow(kMenuScene);
    t.step();
    // The pointer is taken while the video is showing, because find passes over it once it is
    // hidden.
    auto* video = t.world.find("Video1");
    ASSERT_NE(video, nullptr);
    EXPECT_TRUE(ControllerVideo::PlayerOnce);
    // Longer than the movie's 0.2 s, so its end has been reached and handled.
    t.stepSeconds(0.5f);
    EXPECT_FALSE(video->activeSelf()) << "the end of the video hides it";

    // Two rounds show that the video stays hidden on every return, not just on the first.
    for (int round = 0; round < 2; ++round) {
        t.world.scenes.loadNow(kLevelScene);
        t.world.scenes.loadNow(kMenuScene);
        t.step();
        EXPECT_EQ(t.world.find("Video1"), nullptr) << "hidden from the start (round " << round << ")";
        // The first controller lives on through the loads, so without the removal each return to
        // the menu would add one more.
        EXPECT_EQ(t.world.findAll<ControllerVideo>().size(), 1u) << "the later controllers remove themselves";
    }
}

TEST_F(BootTest, ResetsAfterLoadsPutTimeAndSoundBack) {
    // Index 0 is the boot scene; the menu is 1.
    t.world.scenes.add(kBootScene, [](eb::World& w) { w.create("Resets").add<LevelLoad>(); });
    t.world.scenes.add(kMenuScene, [](eb::World& w) { w.create("Resets").add<LevelLoad>(); });
    t.world.scenes.add(kLevelScene, [](eb::World& w) { w.create("Resets").add<PlayVideoAds>(); });
    auto& audio = t.world.system<eb::Audio>();
    // Moves all three values away from normal, so each reset, or its absence, can be seen
    // separately.
    auto spoil = [&] {
        t.world.time.timeScale = 0.1f;
        audio.setPaused(true);
        audio.setListenerVolume(0.2f);
    };

    // The same component is in both scenes, so only the build index can explain why this load
    // changes nothing and the next one resets everything.
    spoil();
    t.world.scenes.loadNow(kMenuScene);
    EXPECT_FLOAT_EQ(t.world.time.timeScale, 0.1f) << "LevelLoad acts only for build index 0";
    EXPECT_TRUE(audio.paused());

    t.world.scenes.loadNow(kBootScene);
    EXPECT_FLOAT_EQ(t.world.time.timeScale, 1);
    EXPECT_FALSE(audio.paused());
    EXPECT_FLOAT_EQ(audio.listenerVolume(), 1);

    // Spoiled again, since the boot scene has just put everything back.
    spoil();
    t.world.scenes.loadNow(kLevelScene);
    EXPECT_FLOAT_EQ(t.world.time.timeScale, 1);
    EXPECT_FLOAT_EQ(audio.listenerVolume(), 1);
    EXPECT_TRUE(audio.paused()) << "PlayVideoAds leaves the pause flag alone";
}

TEST_F(BootTest, LoadVideosUnpausesAndRestoresTheVolumeWhenItsSceneBegins) {
    auto& audio = t.world.system<eb::Audio>();
    audio.setPaused(true);
    audio.setListenerVolume(0);
    // No scene is loaded here: adding the component and stepping its first frame is enough to set
    // it off.
    t.world.create("Videos").add<LoadVideos>();
    t.step();
    EXPECT_FALSE(audio.paused());
    EXPECT_FLOAT_EQ(audio.listenerVolume(), 1);
}

TEST(BulletTextScriptTest, FontSizeFollowsTheSmallerSideOfTheScreen) {
    struct Case {
        int fontSize, width, height, expected;
    };
    // The size is fontSize times the smaller side over 1000, with the fraction dropped: 33 x 1999
    // / 1000 = 65.967 gives 65. Width and height swapped give the same 54.
    const Case cases[] = {
        {50, 1920, 1080, 54}, {0, 1920, 1080, 0}, {50, 1080, 1920, 54}, {33, 1999, 1999, 65}, {50, 800, 480, 24},
    };
    for (const Case& c : cases) {
        // The screen size is fixed when the world is made, so each case gets a world of its own.
        eb::TestWorld t({.width = c.width, .height = c.height});
        auto& o = t.world.create("Text");
        auto& text = o.add<eb::GuiText>();
        o.add<BulletTextScript>().fontSize = c.fontSize;
        t.step();
        EXPECT_EQ(text.fontSize, c.expected) << c.fontSize << " on " << c.width << " x " << c.height;
    }
}

}  // namespace
}  // namespace game
