/*
 * Plays sounds in a test world on the null device and checks how voices start, move, change and
 * end. Sounds come from a SoundSource, from playOver on top of one, or from playAt at a fixed
 * point, and all three show up in Audio's list of playing voices, where the tests read their kind,
 * gain, pitch and position. Playback advances with the world's frames, so a clip's end can be
 * worked out as a number of steps. Calls such as stop take effect at once, while moves and
 * finished clips are looked at after a step.
 */
#include <cmath>
#include "engine/audio/Audio.h"

#include <gtest/gtest.h>

#include "engine/audio/SoundListener.h"
#include "engine/audio/SoundSource.h"
#include "engine/testing/TestWorld.h"
#include "tests/engine/audio/SoundTestKit.h"

namespace eb {
namespace {

using soundtest::tone;
constexpr float kFrame = 1.0f / 60.0f;

class AudioTest : public ::testing::Test {
protected:
    TestWorld t;
    Audio& audio = t.world.system<Audio>();
    // At 60 Hz these last 60 and 30 frames; the step counts in the tests are built on that.
    SoundClipRef second = tone("second", 1.0f);
    SoundClipRef half = tone("half", 0.5f);

    // Makes a new object on each call, even for a name used before. Without a clip the source has
    // nothing to play.
    SoundSource& source(const std::string& name, SoundClipRef clip = nullptr) {
        auto& s = t.world.create(name).add<SoundSource>();
        s.clip = std::move(clip);
        return s;
    }
    int playingCount(Audio::Kind kind) const {
        int n = 0;
        for (const auto& p : audio.playing()) n += p.kind == kind;
        return n;
    }
};

TEST_F(AudioTest, TestsRunOnTheNullDevice) { EXPECT_EQ(audio.deviceName(), "null"); }

TEST_F(AudioTest, SourcePlaysToItsEndLoopsAndStops) {
    auto& once = source("Scream", half);
    auto& looped = source("Breath", half);
    looped.loop = true;
    once.play();
    looped.play();
    EXPECT_TRUE(once.isPlaying());
    t.step(15);
    EXPECT_NEAR(once.time(), 15 * kFrame, 1e-4f);
    // 29 of the clip's 30 frames have run; the two steps after that take it one past its end,
    // where its time reads 0 again.
    t.step(14);
    EXPECT_TRUE(once.isPlaying());
    t.step(2);
    EXPECT_FALSE(once.isPlaying());
    EXPECT_EQ(once.time(), 0.0f);
    t.step(60);
    EXPECT_TRUE(looped.isPlaying());
    // After 91 frames, about 1.52 s, a time below 0.5 shows that the loop wraps its time and does
    // not add it up.
    EXPECT_LT(looped.time(), 0.5f);
    looped.stop();
    EXPECT_FALSE(looped.isPlaying());
    EXPECT_EQ(audio.voiceCount(), 0);
}

TEST_F(AudioTest, PlayRestartsAndANewClipStopsTheOld) {
    auto& steps = source("Footsteps", second);
    steps.loop = true;
    steps.play();
    t.step(20);
    steps.play();  // from the start again
    t.step(1);
    // One frame, not 21: play on a source that is already playing starts the clip over. This
    // differs from ClipPlayer, where play lets a running clip go on.
    EXPECT_NEAR(steps.time(), kFrame, 1e-4f);

    steps.clip = half;  // switched without play: the old loop ends
    EXPECT_FALSE(steps.isPlaying());
    t.step(1);
    EXPECT_EQ(audio.voiceCount(), 0);
    steps.play();
    t.step(1);
    ASSERT_EQ(audio.playing().size(), 1u);
    EXPECT_EQ(audio.playing()[0].clip, "half");
}

TEST_F(AudioTest, VolumesAreKeptWithinZeroAndOne) {
    auto& music = source("Music", second);
    struct Case {
        float set;
        float kept;
    };
    // Minus infinity is held at 0 like any other low value; only NaN, tested below, is refused.
    for (const Case c : {Case{-0.5f, 0}, Case{0, 0}, Case{0.4f, 0.4f}, Case{1, 1}, Case{1.7f, 1}, Case{-INFINITY, 0}}) {
        SCOPED_TRACE(c.set);
        music.setVolume(c.set);
        EXPECT_FLOAT_EQ(music.volume(), c.kept);
        audio.setListenerVolume(c.set);
        EXPECT_FLOAT_EQ(audio.listenerVolume(), c.kept);
    }
    // A fader that steps up every frame stops at 1, and down at 0.
    music.setVolume(0.9f);
    // A step is 0.2 / 60 = 0.0033, so the top is reached after about 30 frames and the bottom
    // after about 300. The extra frames would carry an unclamped volume past the limits.
    for (int i = 0; i < 120; ++i) music.setVolume(music.volume() + 0.2f * kFrame);
    EXPECT_FLOAT_EQ(music.volume(), 1.0f);
    for (int i = 0; i < 400; ++i) music.setVolume(music.volume() - 0.2f * kFrame);
    EXPECT_FLOAT_EQ(music.volume(), 0.0f);

    music.setVolume(0.3f);
    // NaN compares false with everything and could slip through a clamp. The old volume stays, and
    // each refusal logs one error.
    music.setVolume(NAN);
    audio.setListenerVolume(0.6f);
    audio.setListenerVolume(NAN);
    EXPECT_FLOAT_EQ(music.volume(), 0.3f);
    EXPECT_FLOAT_EQ(audio.listenerVolume(), 0.6f);
    EXPECT_EQ(t.world.log.count(LogLevel::Error), 2);

    music.play();
    t.step(1);
    // The voice's gain is the source's volume alone: 0.3, not 0.3 * 0.6. The listener's volume is
    // applied apart from it.
    EXPECT_FLOAT_EQ(audio.playing().at(0).gain, 0.3f);
}

TEST_F(AudioTest, PitchIsKeptAndSetsThePace) {
    struct Case {
        float pitch;
        int framesToEnd;  // one second of clip at this pitch, in 60 Hz frames
    };
    // One second at pitch 0.6 takes 1 / 0.6 = 1.67 s, or 100 frames. The voice of one case has
    // ended before the next begins, so the one looked at is at index 0.
    for (const Case c : {Case{0.6f, 100}, Case{1.0f, 60}, Case{2.0f, 30}}) {
        SCOPED_TRACE(c.pitch);
        auto& steps = source("Footsteps", second);
        steps.setPitch(c.pitch);
        steps.play();
        t.step(c.framesToEnd - 1);
        EXPECT_FLOAT_EQ(steps.pitch(), c.pitch);
        EXPECT_TRUE(steps.isPlaying());
        EXPECT_FLOAT_EQ(audio.playing().at(0).pitch, c.pitch);
        t.step(2);
        EXPECT_FALSE(steps.isPlaying());
    }
    auto& s = source("Odd", second);
    s.setPitch(0.7f);
    // Four bad values in a row make one error, which names the first of them, 0. A good pitch in
    // between makes the next bad one count as new.
    for (float bad : {0.0f, -1.0f, NAN, INFINITY}) s.setPitch(bad);
    EXPECT_FLOAT_EQ(s.pitch(), 0.7f);
    EXPECT_EQ(t.world.log.count(LogLevel::Error), 1) << "said once while the pitch stays bad";
    EXPECT_TRUE(t.logged("SoundSource on 'Odd': pitch 0.000000 is not a positive number"));
    s.setPitch(0.8f);
    s.setPitch(-2);  // mended, then bad again: said again
    EXPECT_EQ(t.world.log.count(LogLevel::Error), 2);
}

TEST_F(AudioTest, PauseKeepsEveryPlaceAndResumesFromIt) {
    auto& music = source("Music", second);
    music.play();
    audio.playAt(second, {1, 0, 0});
    t.step(15);
    const float before = music.time();
    audio.setPaused(true);
    // Paused voices still count as playing and stay in the list, though the world's own time goes
    // on.
    t.step(120);  // two seconds: longer than the clips
    EXPECT_TRUE(audio.paused());
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FLOAT_EQ(music.time(), before);
    EXPECT_EQ(playingCount(Audio::Kind::AtPoint), 1);

    auto& late = source("Click", half);  // started while paused: waits too
    late.play();
    t.step(60);
    EXPECT_EQ(late.time(), 0.0f);

    audio.setPaused(false);
    t.step(15);
    EXPECT_NEAR(music.time(), before + 15 * kFrame, 1e-4f);
    // 75 unpaused frames for the music, past its 60, and 60 for the late click, past its 30.
    t.step(45);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(playingCount(Audio::Kind::AtPoint), 0);
    EXPECT_FALSE(late.isPlaying());
}

TEST_F(AudioTest, OneShotsAtAPointOverlapPlayToTheirEndAndGo) {
    auto& bank = t.world.create("soundEffects");
    bank.transform.setPosition({3, 1, 2});
    audio.playAt(half, bank.transform.position());
    audio.playAt(half, bank.transform.position(), 0.5f);  // twice in one frame: both heard
    t.step(12);
    bank.transform.setPosition({-4, 0, 0});
    audio.playAt(second, bank.transform.position());
    t.step(1);
    auto now = audio.playing();
    // The list is in the order the sounds were started, which the indexes below rely on.
    ASSERT_EQ(now.size(), 3u);
    EXPECT_EQ(now[0].position, glm::vec3(3, 1, 2));  // sounds stay where they started
    EXPECT_FLOAT_EQ(now[1].gain, 0.5f);
    EXPECT_EQ(now[2].position, glm::vec3(-4, 0, 0));

    t.step(17);  // 0.5 s since the first two
    EXPECT_EQ(playingCount(Audio::Kind::AtPoint), 1);
    EXPECT_EQ(audio.voiceCount(), 1);
    // The third sound has now run 1 + 17 + 48 = 66 frames, past its 60.
    t.step(48);
    EXPECT_EQ(audio.voiceCount(), 0);
}

TEST_F(AudioTest, PlayOverLeavesWhatTheSourcePlays) {
    auto& menu = source("ljudHolder", second);
    menu.loop = true;
    menu.setVolume(0.8f);
    menu.play();
    t.step(6);
    menu.playOver(half, 0.5f);
    t.step(6);
    menu.playOver(half);
    t.step(1);
    EXPECT_TRUE(menu.isPlaying());
    EXPECT_EQ(playingCount(Audio::Kind::Over), 2);
    for (const auto& p : audio.playing()) {
        if (p.kind == Audio::Kind::Over) {
            EXPECT_EQ(p.source, &menu);
        }
    }
    // Index 1 is the first click, started after the music. Its gain is the source's volume times
    // its own, 0.4.
    EXPECT_FLOAT_EQ(audio.playing().at(1).gain, 0.8f * 0.5f);

    // The first click has had 6 + 1 + 24 = 31 frames, one past its end; the second has had 25 and
    // is still heard.
    t.step(24);  // the first click has ended
    EXPECT_EQ(playingCount(Audio::Kind::Over), 1);
    EXPECT_TRUE(menu.isPlaying());
    menu.stop();  // stops the clicks too
    EXPECT_EQ(audio.voiceCount(), 0);
}

TEST_F(AudioTest, AOneShotsPitchIsTheSourcesTimesItsOwnAndFollowsTheSource) {
    auto& walker = source("Player", second);
    walker.setPitch(0.5f);
    walker.playOver(half, 1, 2.2f);  // heard at 1.1 whatever the source's pitch
    // A refused pitch does not silence the sound: its own factor falls back to 1, leaving the
    // source's 0.5.
    walker.playOver(half, 1, std::nanf(""));  // refused: at the source's pitch
    t.step(1);
    ASSERT_EQ(playingCount(Audio::Kind::Over), 2);
    EXPECT_FLOAT_EQ(audio.playing().at(0).pitch, 1.1f);
    EXPECT_FLOAT_EQ(audio.playing().at(1).pitch, 0.5f);
    EXPECT_TRUE(t.world.log.contains("has a pitch that is not a positive number"));
    walker.setPitch(1);
    t.step(1);
    EXPECT_FLOAT_EQ(audio.playing().at(0).pitch, 2.2f) << "the source's pitch still scales it";
    // The 0.5 s clip, 0.055 s in, ends 13 frames later at 2.2; the other plays on.
    t.step(13);
    EXPECT_EQ(playingCount(Audio::Kind::Over), 1);
}

TEST_F(AudioTest, SourcesFollowTheirObjectAndStopWhenHiddenOrDestroyed) {
    auto& enemy = source("Mother", second);
    enemy.loop = true;
    enemy.play();
    // Both the loop and the one-shot over it must follow the object, unlike a sound from playAt.
    enemy.playOver(second);
    enemy.object().transform.setPosition({5, 0, 1});
    t.step(1);
    for (const auto& p : audio.playing()) EXPECT_EQ(p.position, glm::vec3(5, 0, 1));

    // Hiding the object ends its voices at once, with no step between, and playing while hidden
    // logs a message and starts nothing.
    enemy.object().setActive(false);
    EXPECT_FALSE(enemy.isPlaying());
    EXPECT_EQ(audio.voiceCount(), 0);
    enemy.play();  // hidden: refused
    EXPECT_EQ(audio.voiceCount(), 0);
    EXPECT_TRUE(t.logged("is hidden"));

    // Showing the object again does not bring back the old loop; autoPlay starts it on the next
    // step.
    enemy.autoPlay = true;
    enemy.object().setActive(true);
    t.step(1);
    EXPECT_TRUE(enemy.isPlaying());
    t.world.destroy(enemy.object());
    t.step(1);
    EXPECT_EQ(audio.voiceCount(), 0);
}

// What reaches the listener, reckoned as OpenAL's clamped inverse distance model has it: full
// within the near distance, halved at twice it, held beyond the far distance.
TEST_F(AudioTest, TheHeardGainFallsWithDistanceAndScalesWithBothVolumes) {
    auto& camera = t.world.create("Main Camera");
    camera.add<SoundListener>();
    camera.transform.setPosition({0, 1.6f, 0});
    auto& breath = source("Breath", second);
    breath.loop = true;
    breath.minDistance = 5;
    breath.maxDistance = 30;
    breath.setVolume(0.8f);
    audio.setListenerVolume(0.5f);
    EXPECT_EQ(audio.heardGain(breath), 0) << "it plays nothing yet";
    breath.play();
    struct Case { float distance, falloff; };
    // The falloff is minDistance / distance, with the distance held between 5 and 30: 5 / 10 =
    // 0.5, 5 / 20 = 0.25, and 90 counts as 30, giving 5 / 30. At 10 the heard gain is 0.8 * 0.5 *
    // 0.5 = 0.2.
    for (const Case c : {Case{0, 1}, Case{5, 1}, Case{10, 0.5f}, Case{20, 0.25f}, Case{30, 1 / 6.0f}, Case{90, 1 / 6.0f}}) {
        breath.object().transform.setPosition({0, 1.6f, c.distance});
        t.step(1);
        EXPECT_NEAR(audio.heardGain(breath), 0.8f * 0.5f * c.falloff, 1e-5f) << "at " << c.distance;
    }
    // The source is still 90 away, so 0.8 * 0.5 = 0.4 shows that distance plays no part for a flat
    // sound.
    breath.spatial = false;
    EXPECT_NEAR(audio.heardGain(breath), 0.4f, 1e-5f) << "a flat sound is heard as it is";
}

TEST_F(AudioTest, MissingClipsAreSilentAndTheListenerMayGo) {
    auto& camera = t.world.create("Main Camera");
    camera.add<SoundListener>();
    auto& none = source("Empty");
    none.play();
    none.playOver(nullptr);
    audio.playAt(nullptr, {0, 0, 0});
    t.step(1);
    EXPECT_FALSE(none.isPlaying());
    EXPECT_EQ(audio.voiceCount(), 0);
    t.world.destroy(camera);
    t.step(1);  // no listener left: nothing breaks
    // A null clip is an ordinary case, not an error, in all three ways of playing.
    EXPECT_EQ(t.world.log.count(LogLevel::Error), 0);
}

TEST_F(AudioTest, ThePoolHoldsTwoHundredFiftySixVoices) {
    // 44 of the 300 find no voice; they are dropped with a single log line, and the sounds already
    // playing are kept. Once those end, the pool can be used again.
    for (int i = 0; i < 300; ++i) audio.playAt(half, {0, 0, static_cast<float>(i)});
    EXPECT_EQ(audio.voiceCount(), 256);
    EXPECT_EQ(t.logCount("voices are playing"), 1);
    t.step(31);
    EXPECT_EQ(audio.voiceCount(), 0);
    audio.playAt(half, {0, 0, 0});
    EXPECT_EQ(audio.voiceCount(), 1);
}

TEST_F(AudioTest, OpeningAMissingDeviceFallsBackToTheNullDevice) {
    auto& music = source("Music", second);
    music.loop = true;
    music.play();
    // The call reports failure, yet leaves a working null device behind, so sources can go on
    // playing without checks of their own.
    EXPECT_FALSE(audio.openDevice("no such sound card"));
    EXPECT_EQ(audio.deviceName(), "null");
    EXPECT_TRUE(t.logged("null device"));
    music.play();
    t.step(1);
    EXPECT_TRUE(music.isPlaying());
}

}  // namespace
}  // namespace eb
