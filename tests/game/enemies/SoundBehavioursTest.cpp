/*
 * Checks the behaviours that drive a sound source: level music, hunting music, breathing and
 * screams. make() puts a looping source and one behaviour on a new object, and the tests then call
 * the behaviour and read the source's clip, volume and playing state. Breathing and screams start
 * their clips within the call. The hunting music instead notes in playMusic whether it is wanted,
 * and its source starts or stops in the next frame, so a t.step() has to stand between the call
 * and the check.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/testing/TestWorld.h"
#include "game/enemies/FadeHuntMusic.h"
#include "game/enemies/PlayMusic.h"
#include "game/enemies/maniacBreath.h"
#include "game/enemies/maniacScream.h"

namespace game {
namespace {

eb::SoundClipRef tone(const char* name) {
    std::vector<float> s(2205, 0.1f);
    return eb::SoundClip::fromSamples(name, s, 1, 22050);
}

class SoundBehavioursTest : public ::testing::Test {
protected:
    // An object with a looping source and the behaviour T on it.
    template <class T>
    T& make(const char* name, float volume) {
        auto& o = t.world.create(name);
        // Kept for the tests to read. The source is added before the behaviour, which needs one on
        // its object.
        source = &o.add<eb::SoundSource>();
        source->clip = tone("music");
        source->loop = true;
        source->setVolume(volume);
        return o.add<T>();
    }
    eb::TestWorld t{{.frameTime = 0.1f}};  // each fade call moves the volume by 0.02
    eb::SoundSource* source = nullptr;
};

TEST_F(SoundBehavioursTest, PlayMusicStartsWithTheSceneAndFadesWithinTheEnds) {
    auto& music = make<PlayMusic>("Music", 0.5f);
    t.step();
    EXPECT_TRUE(source->isPlaying());
    music.fadeUp();
    EXPECT_FLOAT_EQ(source->volume(), 0.52f);
    music.fadeDown();
    music.fadeDown();
    EXPECT_FLOAT_EQ(source->volume(), 0.48f);

    // One step down from 0.01 would give -0.01 and one step up from 0.99 would give 1.01, so both
    // exact checks rely on the limits 0 and 1.
    source->setVolume(0.01f);
    music.fadeDown();
    EXPECT_EQ(source->volume(), 0) << "kept at the lower end";
    source->setVolume(0.99f);
    music.fadeUp();
    EXPECT_EQ(source->volume(), 1) << "kept at the upper end";
    EXPECT_TRUE(source->isPlaying()) << "fading never stops the level music";
    music.stopAudio();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(SoundBehavioursTest, HuntingMusicStartsOnTheFirstFadeUpAndStopsBelowFivePercent) {
    auto& hunt = make<FadeHuntMusic>("Hunt", 0);
    t.step();
    EXPECT_FALSE(source->isPlaying()) << "silent until wanted";

    hunt.fadeUp();
    EXPECT_TRUE(hunt.playMusic);
    t.step();
    EXPECT_TRUE(hunt.musicOn);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume(), 0.02f);

    // A fade-down that lands on exactly 0.05 keeps the music. With 5/128 s frames a step is
    // 2^-7, so 0.05 + step - step is exact in floats.
    t.world.time.fixedFrameTime = 0.0390625f;
    // This frame brings the new length into deltaTime before start is worked out from it: 0.05 +
    // 0.2 * 0.0390625 = 0.0578125.
    t.step();
    const float start = 0.05f + FadeHuntMusic::kFadeRate * t.world.time.deltaTime;
    source->setVolume(start);
    hunt.fadeDown();
    ASSERT_EQ(source->volume(), 0.05f);
    EXPECT_TRUE(hunt.playMusic);
    t.step();
    EXPECT_TRUE(source->isPlaying());
    // Below it: given up, and the next frame stops the source.
    source->setVolume(0.055f);
    // 0.055 less a step of 0.0078125 is about 0.0472, which is under the limit of 0.05.
    hunt.fadeDown();
    EXPECT_FALSE(hunt.playMusic);
    EXPECT_TRUE(source->isPlaying());
    t.step();
    EXPECT_FALSE(hunt.musicOn);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(SoundBehavioursTest, HuntingMusicAtFullVolumeStaysFullAndPlaying) {
    auto& hunt = make<FadeHuntMusic>("Hunt", 1);
    hunt.fadeUp();
    t.step();
    hunt.fadeUp();
    t.step();
    EXPECT_EQ(source->volume(), 1);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(SoundBehavioursTest, FiveSecondsOfFadeUpTakeTheHuntFromSilenceToFull) {
    auto& hunt = make<FadeHuntMusic>("Hunt", 0);
    t.step();
    // 50 calls of 0.02 add up to 1 over five seconds of 0.1 s frames. The float sum may miss it
    // slightly, hence the tolerance.
    for (int i = 0; i < 50; ++i) {
        hunt.fadeUp();
        t.step();
    }
    EXPECT_NEAR(source->volume(), 1, 1e-4f);
}

TEST_F(SoundBehavioursTest, BreathingSwitchesLoopsAndStartsSlowButSilent) {
    auto& breath = make<maniacBreath>("Mother", 1);
    breath.breathSlow = tone("breath slow");
    breath.breathFast = tone("breath fast");
    // Cleared so that the slow clip found after the step must have been set by the behaviour.
    source->clip = nullptr;
    t.step();
    EXPECT_EQ(source->clip, breath.breathSlow);
    EXPECT_FALSE(source->isPlaying());

    breath.maniacBreathFast();
    EXPECT_EQ(source->clip, breath.breathFast);
    EXPECT_TRUE(source->isPlaying());
    breath.maniacBreathSlow();
    EXPECT_EQ(source->clip, breath.breathSlow);
    EXPECT_TRUE(source->isPlaying());
    breath.stopAudio();
    EXPECT_TRUE(source->isPlaying()) << "stopAudio does nothing";
}

TEST_F(SoundBehavioursTest, ScreamsPlayTheirOwnClips) {
    auto& cry = make<maniacScream>("Baby", 1);
    cry.seePlayerSound = tone("see player");
    cry.scream = tone("scream");
    cry.maniacSeePlayer();
    EXPECT_EQ(source->clip, cry.seePlayerSound);
    EXPECT_TRUE(source->isPlaying());
    cry.maniacScream1();
    EXPECT_EQ(source->clip, cry.scream);
}

// Two behaviours share an object without a source, and each must report that once, not on every
// call or frame.
TEST_F(SoundBehavioursTest, NoSourceLogsOnceAndDoesNothing) {
    auto& o = t.world.create("Mute");
    auto& music = o.add<PlayMusic>();
    auto& hunt = o.add<FadeHuntMusic>();
    t.step();
    music.fadeUp();
    music.fadeDown();
    hunt.fadeUp();
    t.step(3);
    EXPECT_EQ(t.logCount("PlayMusic on 'Mute' has no SoundSource"), 1);
    EXPECT_EQ(t.logCount("FadeHuntMusic on 'Mute' has no SoundSource"), 1);
}

}  // namespace
}  // namespace game
