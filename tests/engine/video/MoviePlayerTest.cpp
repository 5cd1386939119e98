#include "engine/video/MoviePlayer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/testing/TestWorld.h"

namespace eb {
namespace {

// Seconds the tests reckon for one world step. Six of them fill one frame of a movie at ten frames
// a second.
constexpr float kFrame = 1.0f / 60.0f;

// A movie whose frame i is filled with the grey value 10 * (i + 1), so a pixel tells the frame.
std::vector<std::uint8_t> greyMovie(int frames, float fps, int w = 4, int h = 3) {
    // Four frames give the greys 10, 20, 30 and 40. The value has to fit a byte, which holds up to
    // 25 frames (250); a 26th would wrap round to 4.
    std::vector<std::vector<std::uint8_t>> all;
    for (int i = 0; i < frames; ++i) {
        // Four bytes a pixel, so the default 4 x 3 frame takes 48 bytes.
        std::vector<std::uint8_t> f(static_cast<std::size_t>(w * h * 4), static_cast<std::uint8_t>(10 * (i + 1)));
        f[0] = 255;  // one odd pixel per frame, so runs break
        all.push_back(f);
    }
    return encodeMovie(w, h, fps, all);
}

class MoviePlayerTest : public ::testing::Test {
protected:
    // The world is declared first because the two references below are initialised from it, in
    // order of declaration.
    TestWorld t;
    SceneObject& video1 = t.world.create("video1");
    MoviePlayer& player = video1.add<MoviePlayer>();
    int ends = 0;

    void SetUp() override {
        player.movie = Movie::decode("grey", greyMovie(4, 10), t.world.log);  // 0.4 s
        player.endReached = [this](MoviePlayer&) { ++ends; };
    }
    // Reads byte 4, the start of the second pixel, because byte 0 was overwritten with 255. A grey
    // of 30 gives 30 / 10 - 1 = 2, and -1 means that no picture is shown.
    int shownFrame() const { return player.pixels().empty() ? -1 : player.pixels()[4] / 10 - 1; }
};

TEST_F(MoviePlayerTest, PlaysByTimeAndRaisesTheEndOnce) {
    t.step(1);  // shown: starts on the first frame
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(player.width(), 4);
    EXPECT_EQ(player.height(), 3);
    EXPECT_EQ(shownFrame(), 0);
    for (int f = 1; f <= 23; ++f) {
        t.step(1);
        // The small addition keeps rounding from holding a frame back: at f = 6 the product should
        // be exactly 1 but may land just below it. At f = 5 it is about 0.83, still frame 0, and
        // at f = 23 about 3.83, the last frame.
        const int expected = static_cast<int>(static_cast<float>(f) * kFrame * 10.0f + 1e-4f);
        EXPECT_EQ(player.frameIndex(), expected) << f;
        EXPECT_EQ(shownFrame(), expected) << f;
    }
    EXPECT_EQ(ends, 0);
    // The loop stopped 23 steps in, about 0.383 s. Step 24 lands right on 0.4 s, where rounding
    // could go either way, so a second step takes it clearly past the end.
    t.step(2);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(shownFrame(), 3);  // the last frame stays
    t.step(60);
    EXPECT_EQ(ends, 1);

    player.play();  // again: once more
    t.step(30);
    EXPECT_EQ(ends, 2);
}

TEST_F(MoviePlayerTest, TheSerialMovesOnlyWithThePixels) {
    t.step(1);
    const auto first = player.frameSerial();
    // Five steps reach about 0.083 s, short of the 0.1 s where frame 1 begins; the sixth step
    // crosses it.
    t.step(5);  // still inside frame 0 (a tenth of a second)
    EXPECT_EQ(player.frameSerial(), first);
    t.step(1);
    EXPECT_NE(player.frameSerial(), first);
}

TEST_F(MoviePlayerTest, AHandlerThatHidesTheVideoAndShowingAgainStartsOver) {
    // Replaces the handler from SetUp, so the count has to be raised here as well.
    player.endReached = [this](MoviePlayer&) {
        ++ends;
        video1.setActive(false);  // what the menu does at the end of the intro
    };
    t.step(30);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(video1.activeSelf());
    t.step(30);
    EXPECT_EQ(ends, 1);

    video1.setActive(true);
    // The step that follows showing restarts at time zero and does not yet advance.
    t.step(1);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(player.time(), 0.0f);
    // Hiding must stop playback at once, as no step runs before the check.
    video1.setActive(false);
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(MoviePlayerTest, ALoopRaisesTheEndEachTimeRound) {
    player.loop = true;
    // One step to start, then 24 steps of 1/60 s for each round of 0.4 s.
    t.step(1 + 24 * 3);  // three times 0.4 s
    EXPECT_EQ(ends, 3);
    EXPECT_TRUE(player.isPlaying());
}

TEST_F(MoviePlayerTest, BadFilesAreRefusedByNameAndEndAtOnce) {
    auto good = greyMovie(2, 10);
    auto with = [&](std::size_t at, std::uint8_t v) {
        auto b = good;
        b[at] = v;
        return b;
    };
    auto rateZero = good;
    std::fill(rateZero.begin() + 16, rateZero.begin() + 20, 0);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    const std::vector<Case> cases{
        {"empty.ebv", {}},
        {"magic.ebv", with(0, 'X')},
        {"width.ebv", with(4, 0)},
        {"frames.ebv", with(12, 9)},  // claims nine frames, holds two
        {"rate.ebv", rateZero},
        {"runs.ebv", with(24, 7)},    // the first run of frame 0 no longer adds up
        {"cut.ebv", std::vector<std::uint8_t>(good.begin(), good.end() - 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.world.log.clear();
        const auto movie = Movie::decode(c.name, c.bytes, t.world.log);
        EXPECT_TRUE(movie->empty());
        EXPECT_EQ(t.world.log.count(LogLevel::Error), 1);
        EXPECT_TRUE(t.logged(c.name));
    }
    t.world.log.clear();
    EXPECT_TRUE(Movie::load("/nonexistent/intro.ebv", t.world.log)->empty());
    EXPECT_TRUE(t.logged("/nonexistent/intro.ebv"));

    player.movie = Movie::decode("cut.ebv", cases.back().bytes, t.world.log);
    t.step(3);
    EXPECT_EQ(ends, 1);  // whoever waits for the end goes on
    EXPECT_TRUE(player.pixels().empty());
    // The damaged file was named when it was read; the player adds no second error.
    EXPECT_EQ(t.logCount("has an empty movie (its file could not be read); it ends at once"), 1);
    EXPECT_EQ(t.logCount("has no movie"), 0);
}

// What the rest of the game sees of a frame while a movie holds the input.
struct SeenInput {
    int touches = 0;
    bool back = false;
};
SeenInput seen(const World& world) { return {world.input.touchCount(), world.input.backKeyDown()}; }

TEST_F(MoviePlayerTest, HoldingTheInputDropsTouchesAndKeysUntilItEnds) {
    player.holdsInput = true;
    t.step();  // shown and started
    t.press(0, {100, 100});
    t.backKey();
    t.step();
    EXPECT_EQ(seen(t.world).touches, 0);
    EXPECT_FALSE(seen(t.world).back);
    t.release(0);
    t.step();
    EXPECT_EQ(seen(t.world).touches, 0) << "nor its lift";
    EXPECT_EQ(ends, 0) << "no skipping unless asked for";
    t.press(1, {100, 100});  // down through the end: unseen until lifted
    t.stepSeconds(0.5f);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(seen(t.world).touches, 0);
    t.release(1);
    t.step();
    EXPECT_EQ(seen(t.world).touches, 0);
    t.tap(2, {100, 100});
    EXPECT_EQ(seen(t.world).touches, 1) << "once it ended, touches go through again";
    t.backKey();
    t.step();
    EXPECT_TRUE(seen(t.world).back);
}

TEST_F(MoviePlayerTest, ATapSkipsOnlyFromItsSkipTime) {
    player.holdsInput = true;
    player.skipAfter = 0.2f;
    t.step();
    t.tap(0, {100, 100});  // too early: dropped, and the movie plays on
    EXPECT_EQ(ends, 0);
    t.stepSeconds(0.2f);
    t.press(1, {100, 100});
    t.step();
    EXPECT_EQ(ends, 1) << "the tap from its skip time ended it";
    EXPECT_FALSE(player.isPlaying());
    t.release(1);
    t.step();
    EXPECT_EQ(seen(t.world).touches, 0) << "the skipping tap's lift presses nothing";
    t.stepSeconds(0.5f);
    EXPECT_EQ(ends, 1);
}

TEST_F(MoviePlayerTest, AMovieThatDoesNotHoldTheInputLetsItThrough) {
    t.step();
    t.press(0, {100, 100});
    t.step();
    EXPECT_EQ(seen(t.world).touches, 1);
}

}  // namespace
}  // namespace eb

namespace eb {
namespace {

TEST_F(MoviePlayerTest, ItIsPlacedOverTheScreenKeepingItsAspectOrStretched) {
    EXPECT_EQ(player.screenRect(1920, 1080), (Rect{0, 0, 1920, 1080}));  // nothing shown yet
    t.step(1);  // a 4 x 3 frame
    // Full height gives a width of 1080 * 4 / 3 = 1440, and the 480 left over is split into 240 on
    // each side.
    EXPECT_EQ(player.screenRect(1920, 1080), (Rect{240, 0, 1440, 1080}));
    // Here the width is the limit: 400 * 3 / 4 = 300 high, with (600 - 300) / 2 = 150 above and
    // below.
    EXPECT_EQ(player.screenRect(400, 600), (Rect{0, 150, 400, 300}));
    player.keepAspect = false;
    EXPECT_EQ(player.screenRect(1920, 1080), (Rect{0, 0, 1920, 1080}));
    EXPECT_EQ(player.screenRect(0, 0), (Rect{0, 0, 0, 0}));
}

}  // namespace
}  // namespace eb
