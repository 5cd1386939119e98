// End to end through OpenAL Soft's own mixer: the loopback device renders what the world plays,
// with no sound card.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/SoundListener.h"
#include "engine/audio/SoundSource.h"
#include "engine/testing/TestWorld.h"
#include "tests/engine/audio/SoundTestKit.h"

namespace eb {
namespace {

// The loopback device is opened at this rate and the clips are made at it, so a tenth of a second
// is exactly 4800 frames.
constexpr int kRate = 48000;
// One cycle is 48 frames at kRate, so a 4800-frame measurement holds 100 whole cycles, and 150 of
// the 1500 Hz used for offTone.
constexpr double kTone = 1000;

struct Ears {
    // Powers, not amplitudes. offTone adds up both ears at one and a half times the tone, where a
    // clean mix holds next to nothing.
    double left, right, offTone;
};

class LoopbackMixTest : public ::testing::Test {
protected:
    TestWorld t;
    Audio& audio = t.world.system<Audio>();
    SceneObject& camera = t.world.create("Main Camera");
    SoundSource* ghost = nullptr;

    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body, so no test runs with ghost
        // still null.
        ASSERT_TRUE(audio.openLoopback(kRate)) << "loopback device: see the log";
        camera.add<SoundListener>();
        ghost = &t.world.create("Ghost").add<SoundSource>();
        ghost->clip = soundtest::tone("hum", 1.0f, static_cast<float>(kTone), kRate);
        ghost->loop = true;
    }

    // Renders a tenth of a second after letting gain changes settle, and measures the tone.
    Ears listen() {
        // Two floats for each stereo frame. This block of 2048 frames, about 43 ms, is thrown away
        // so that a fade from the last gain does not reach the measurement.
        std::vector<float> settle(2 * 2048);
        audio.renderLoopback(settle.data(), 2048);
        // 9600 floats hold 4800 frames with left and right interleaved; renderLoopback() counts
        // frames, not floats.
        std::vector<float> out(2 * kRate / 10);
        audio.renderLoopback(out.data(), kRate / 10);
        return {soundtest::powerAt(out, 0, 2, kTone, kRate), soundtest::powerAt(out, 1, 2, kTone, kRate),
                soundtest::powerAt(out, 0, 2, kTone * 1.5, kRate) + soundtest::powerAt(out, 1, 2, kTone * 1.5, kRate)};
    }
    // The step after the move lets the world take up the new position, and any play() or clip
    // change made before it, ahead of the next listen().
    void place(glm::vec3 at) {
        ghost->object().transform.setPosition(at);
        t.step(1);
    }
};

TEST_F(LoopbackMixTest, ATonePlaysAndPansToTheSideItStandsOn) {
    EXPECT_EQ(audio.deviceName(), "OpenAL loopback");
    ghost->play();
    place({3, 0, 0});
    const Ears right = listen();
    EXPECT_GT(right.left + right.right, 1e-4) << "no tone in the mix";
    EXPECT_GT(right.left + right.right, 1000 * right.offTone);
    EXPECT_GT(right.right, 4 * right.left);

    place({-3, 0, 0});
    const Ears left = listen();
    EXPECT_GT(left.left, 4 * left.right);

    // A half turn about y swaps the camera's left and right. The source stays at x = -3, so only
    // the listener's own turning can move the tone to the other ear.
    camera.transform.setEulerAngles({0, 180, 0});  // the listener turns round: left is now right
    t.step(1);
    const Ears turned = listen();
    EXPECT_GT(turned.right, 4 * turned.left);
}

TEST_F(LoopbackMixTest, StereoClipsArePlacedAndFlatSoundsAreNot) {
    const auto mono = soundtest::sine(1.0f, static_cast<float>(kTone), kRate);
    std::vector<float> stereo;
    // Both channels carry the same samples, so a difference between the ears comes from placing
    // and not from the clip.
    for (float v : mono) stereo.insert(stereo.end(), {v, v});
    struct Case {
        const char* what;
        int channels;
        bool spatial;
        bool pannedRight;  // else even on both sides
    };
    for (const Case c : {Case{"stereo, placed", 2, true, true}, Case{"mono, 2D", 1, false, false},
                         Case{"stereo, 2D", 2, false, false}}) {
        SCOPED_TRACE(c.what);
        ghost->clip = SoundClip::fromSamples("hum", c.channels == 2 ? stereo : mono, c.channels, kRate);
        ghost->spatial = c.spatial;
        ghost->play();
        // Each case stands at the same spot to the right, so an even result shows that a sound
        // with spatial off ignores its position.
        place({3, 0, 0});
        const Ears ears = listen();
        EXPECT_GT(ears.left + ears.right, 1e-4);
        if (c.pannedRight) {
            EXPECT_GT(ears.right, 4 * ears.left);
        } else {
            EXPECT_NEAR(ears.left / ears.right, 1.0, 0.05);
        }
    }
}

// The heard gain the game reckons with is what OpenAL's mixer does: from within the near distance
// to twice it, the tone's power in the mix follows the square of the reckoned gains.
TEST_F(LoopbackMixTest, TheMixFallsWithDistanceAsTheHeardGainSays) {
    ghost->minDistance = 5;
    ghost->maxDistance = 30;
    ghost->play();
    // Both spots lie straight along z, so the direction stays the same and only the distance
    // changes, from 3 (inside minDistance) to 10 (twice it).
    place({0, 0, 3});
    const float nearGain = audio.heardGain(*ghost);
    const Ears near = listen();
    place({0, 0, 10});
    const float farGain = audio.heardGain(*ghost);
    const Ears far = listen();
    // Fatal, because this sum is the divisor in the next check.
    ASSERT_GT(far.left + far.right, 1e-9);
    // Power goes with the square of gain: gains of 1 and 0.5 would give a ratio of 4, not 2.
    EXPECT_NEAR((near.left + near.right) / (far.left + far.right), (nearGain * nearGain) / (farGain * farGain), 0.2);
}

TEST_F(LoopbackMixTest, PauseAndListenerVolumeSilenceTheMix) {
    ghost->play();
    place({0, 0, 2});
    EXPECT_GT(listen().left, 1e-4);

    audio.setPaused(true);
    t.step(1);
    // Read after the step that takes up the pause. The listen() that follows renders about 0.14 s,
    // which must not move the time on.
    const float pausedAt = ghost->time();
    const Ears paused = listen();
    EXPECT_LT(paused.left + paused.right, 1e-8);
    EXPECT_TRUE(ghost->isPlaying());
    EXPECT_FLOAT_EQ(ghost->time(), pausedAt);

    audio.setPaused(false);
    t.step(1);
    EXPECT_GT(listen().left, 1e-4);
    EXPECT_GT(ghost->time(), pausedAt);

    audio.setListenerVolume(0);
    t.step(1);
    const Ears muted = listen();
    EXPECT_LT(muted.left + muted.right, 1e-8);
}

TEST_F(LoopbackMixTest, AOneShotEndsAndFreesItsVoice) {
    // The knock lasts 2400 frames and the single render below takes 4800, so it ends within it.
    // listen() would not do here: its discarded 2048 frames would swallow most of the knock.
    audio.playAt(soundtest::tone("knock", 0.05f, 500, kRate), {0, 0, 1});
    EXPECT_EQ(audio.voiceCount(), 1);
    std::vector<float> out(2 * kRate / 10);
    audio.renderLoopback(out.data(), kRate / 10);
    EXPECT_GT(soundtest::powerAt(out, 0, 2, 500, kRate), 1e-5);
    t.step(1);
    EXPECT_EQ(audio.voiceCount(), 0);
}

}  // namespace
}  // namespace eb
