/*
 * Plays keyframed clips on objects in a test world, steps it by whole 60 Hz frames and reads the
 * result back from the transforms, weights and clip times. Most checks need no tolerance for real
 * time, because the clock moves only when the test steps it. Where a clip is due to end, the tests
 * look just before and just after that frame, so that rounding in the summed frame times cannot
 * decide the outcome. Bad input is checked through the world's log, by counting its errors.
 */
#include "engine/animation/ClipPlayer.h"

#include <cmath>

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/testing/TestWorld.h"

namespace eb {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kReach = 10.0f;  // every test clip moves x from 0 to kReach over its length

// A clip that slides x from 0 to kReach over `length` seconds (so x tells the clip's time).
KeyframeClip slide(const std::string& name, float length, WrapMode wrap, std::string_view path = "", float y = 0) {
    KeyframeClip clip(name, length, wrap);
    clip.position(path, 0, {0, y, 0}).position(path, length, {kReach, y, 0});
    return clip;
}

class ClipPlayerTest : public ::testing::Test {
protected:
    // Declared in the order they are needed: the body is created in t's world, and the player is
    // added to the body.
    TestWorld t;
    SceneObject& body = t.world.create("Body");
    ClipPlayer& anim = body.add<ClipPlayer>();

    float x() const { return body.transform.localPosition().x; }
    void frames(int n) { t.step(n); }
};

TEST_F(ClipPlayerTest, PlayStopsOthersAndCrossFadeBlendsThenHandsOver) {
    anim.addClip(slide("Walk", 1, WrapMode::Loop, "", 0));
    anim.addClip(slide("idle", 1, WrapMode::Loop, "", 4));  // y tells the clips apart
    anim.play("Walk");
    frames(6);
    anim.play("idle");
    EXPECT_FALSE(anim.isPlaying("Walk"));
    EXPECT_TRUE(anim.isPlaying("idle"));
    // With y at 4 the pose comes from "idle" alone; any weight left on "Walk" would pull it
    // towards 0.
    frames(1);
    EXPECT_NEAR(body.transform.localPosition().y, 4.0f, 1e-5f);

    anim.crossFade("Walk", 0.5f);
    // 15 / 60 = 0.25 s of a 0.5 s fade gives both clips a weight of 0.5, so y is 0.5 * 0 + 0.5 * 4
    // = 2.
    frames(15);  // a quarter of a second: half way through the fade
    EXPECT_TRUE(anim.isPlaying("Walk"));
    EXPECT_TRUE(anim.isPlaying("idle"));
    EXPECT_NEAR(anim.weight("Walk"), 0.5f, 1e-3f);
    EXPECT_NEAR(anim.weight("idle"), 0.5f, 1e-3f);
    EXPECT_NEAR(body.transform.localPosition().y, 2.0f, 1e-2f);

    // 31 frames in all, one more than the fade's 30, so the clip faded out must have been stopped
    // and not just left at weight 0.
    frames(16);
    EXPECT_TRUE(anim.isPlaying("Walk"));
    EXPECT_FALSE(anim.isPlaying("idle"));
    EXPECT_NEAR(body.transform.localPosition().y, 0.0f, 1e-5f);
}

TEST_F(ClipPlayerTest, CrossFadeEveryFrameDoesNotRestartTheFade) {
    anim.addClip(slide("Walk", 2, WrapMode::Loop, "", 0));
    anim.addClip(slide("idle", 2, WrapMode::Loop, "", 4));
    anim.play("idle");
    frames(1);
    // 30 frames are 0.5 s, twice the fade. If a repeated call began the fade again, "Walk" would
    // never reach full weight; if it restarted the clip, its time would stay near one frame.
    for (int i = 0; i < 30; ++i) {  // the enemy asks for its walk in every frame
        anim.crossFade("Walk", 0.25f);
        frames(1);
    }
    EXPECT_FALSE(anim.isPlaying("idle"));
    EXPECT_FLOAT_EQ(anim.weight("Walk"), 1.0f);
    EXPECT_NEAR(anim.time("Walk"), 30 * kFrame, 1e-4f);
}

TEST_F(ClipPlayerTest, PlayEveryFrameKeepsTheClipGoing) {
    anim.addClip(slide("HeadBobAnimation", 1, WrapMode::Loop));
    for (int i = 0; i < 30; ++i) {
        anim.play("HeadBobAnimation");
        frames(1);
    }
    // Half a second into a one-second clip x is 5. Restarting on each call would leave it near 10
    // / 60 = 0.17.
    EXPECT_NEAR(x(), kReach * 30 * kFrame, 1e-3f);
}

TEST_F(ClipPlayerTest, IsPlayingThroughAOnceClipsLifeAndAfterStop) {
    anim.addClip(slide("DoorOpenR", 0.5f, WrapMode::Once));
    anim.addClip(slide("FlashlightIdle", 0.5f, WrapMode::Loop));
    EXPECT_FALSE(anim.isPlaying("DoorOpenR"));
    anim.play("DoorOpenR");
    EXPECT_TRUE(anim.isPlaying("DoorOpenR"));
    // The clip lasts 30 frames: at 29 it must still play, and at 31 it must be over.
    frames(29);
    EXPECT_TRUE(anim.isPlaying("DoorOpenR"));
    frames(2);
    EXPECT_FALSE(anim.isPlaying("DoorOpenR"));
    EXPECT_FLOAT_EQ(x(), kReach);  // the last pose stays

    anim.play("DoorOpenR");  // played to its end: starts over
    frames(1);
    EXPECT_NEAR(x(), kReach * kFrame / 0.5f, 1e-4f);

    anim.play("FlashlightIdle");
    frames(60);
    EXPECT_TRUE(anim.isPlaying("FlashlightIdle"));
    anim.stop("FlashlightIdle");
    EXPECT_FALSE(anim.isPlaying("FlashlightIdle"));
    EXPECT_FALSE(anim.isPlayingAny());
    // Stopping leaves the object in its current pose; it does not go back to where it was before
    // the clip.
    const float held = x();
    frames(5);
    EXPECT_FLOAT_EQ(x(), held);
}

TEST_F(ClipPlayerTest, SpeedScalesThePace) {
    struct Case {
        float speed;
        int framesToEnd;  // one second of clip at this speed, in 60 Hz frames
    };
    for (const Case c : {Case{1.0f, 60}, Case{2.0f, 30}, Case{0.5f, 120}}) {
        SCOPED_TRACE(c.speed);
        // A new object for each case, so that neither a speed nor a pose carries over from the
        // case before.
        auto& o = t.world.create("Sway");
        auto& a = o.add<ClipPlayer>();
        a.addClip(slide("FlashlightWalk", 1, WrapMode::Once));
        a.setSpeed("FlashlightWalk", c.speed);
        a.play("FlashlightWalk");
        t.step(10);
        EXPECT_FLOAT_EQ(a.speed("FlashlightWalk"), c.speed);
        EXPECT_NEAR(o.transform.localPosition().x, kReach * c.speed * 10 * kFrame, 1e-3f);
        // Ten frames have run, so this stops one frame short of the end and the next two steps go
        // one past it.
        t.step(c.framesToEnd - 11);
        EXPECT_TRUE(a.isPlaying("FlashlightWalk"));
        t.step(2);
        EXPECT_FALSE(a.isPlaying("FlashlightWalk"));
        a.play("FlashlightWalk");  // the speed is kept for the next play
        t.step(1);
        EXPECT_NEAR(o.transform.localPosition().x, kReach * c.speed * kFrame, 1e-3f);
    }
}

// 30 frames are 0.5 s, or 1.25 lengths of the 0.4 s clip. Loop wraps to a quarter, x = 2.5; Once
// and Hold both rest at x = 10, but only Hold still counts as playing.
TEST_F(ClipPlayerTest, WrapModesAtOneAndAQuarterLengths) {
    struct Case {
        WrapMode wrap;
        bool playing;
        float clipTime;  // in lengths
    };
    for (const Case c : {Case{WrapMode::Once, false, 1.0f}, Case{WrapMode::Loop, true, 0.25f},
                         Case{WrapMode::Hold, true, 1.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.wrap));
        auto& o = t.world.create("Door");
        auto& a = o.add<ClipPlayer>();
        a.addClip(slide("Swing", 0.4f, c.wrap));
        a.play("Swing");
        t.step(30);  // 0.5 s
        EXPECT_EQ(a.isPlaying("Swing"), c.playing);
        EXPECT_NEAR(o.transform.localPosition().x, kReach * c.clipTime, 1e-3f);
    }
}

TEST_F(ClipPlayerTest, MovesNamedChildrenAndRotates) {
    auto& arm = t.world.create("arm", &body);
    auto& hand = t.world.create("hand", &arm);
    KeyframeClip clip("Attack", 1, WrapMode::Hold);
    // Paths run from the player's object down through child names, split by slashes; an empty path
    // means the object itself.
    clip.position("arm/hand", 0, {0, 0, 0}).position("arm/hand", 1, {0, 2, 0});
    clip.rotationEuler("arm", 0, {0, 0, 0}).rotationEuler("arm", 1, {0, 90, 0});
    anim.addClip(clip);
    anim.play("Attack");
    t.stepSeconds(0.5f);
    // The tolerances leave room for one frame either way: a frame moves the hand by 2 / 60 = 0.033
    // and turns the arm by 1.5 degrees.
    EXPECT_NEAR(hand.transform.localPosition().y, 1.0f, 0.05f);
    EXPECT_NEAR(arm.transform.localEulerAngles().y, 45.0f, 2.0f);
    EXPECT_EQ(body.transform.localPosition(), glm::vec3(0));  // the body itself has no keys
}

// A door's leaf swings a quarter turn to -z; mirrored it swings to +z, and a leaf that also
// slides keeps its x and y and flips its z.
TEST_F(ClipPlayerTest, MirroredAcrossXYTheSwingGoesToTheOtherSide) {
    KeyframeClip clip("Open", 1, WrapMode::Hold);
    clip.rotationEuler("", 0, {0, 0, 0}).rotationEuler("", 1, {0, -90, 0});
    // Both position keys are the same, so a change in z can come only from the mirroring.
    clip.position("", 0, {1, 2, 3}).position("", 1, {1, 2, 3});
    anim.addClip(clip);
    for (const bool mirror : {false, true}) {
        anim.mirrorZ = mirror;
        // A Hold clip at its end still counts as playing, and play does not restart a playing
        // clip. Without this stop the second round would not swing from the start.
        anim.stopAll();
        anim.play("Open");
        t.stepSeconds(1.2f);
        const glm::vec3 tip = body.transform.localRotation() * glm::vec3(1, 0, 0);
        // The unmirrored answer, reckoned apart from the player: -90 degrees about y takes (1, 0,
        // 0) to (0, 0, 1), so the mirrored tip must be at z = -1.
        const glm::vec3 plain = glm::quat(glm::radians(glm::vec3(0, -90, 0))) * glm::vec3(1, 0, 0);
        EXPECT_NEAR(tip.z, mirror ? -plain.z : plain.z, 1e-4f) << "mirror " << mirror;
        EXPECT_NEAR(std::abs(tip.z), 1, 1e-4f);
        EXPECT_NEAR(tip.y, 0, 1e-4f);
        EXPECT_EQ(body.transform.localPosition(), glm::vec3(1, 2, mirror ? -3 : 3));
    }
}

TEST_F(ClipPlayerTest, MissingClipsAndChildrenLogOnceAndChangeNothing) {
    anim.addClip(slide("Walk", 1, WrapMode::Loop));
    KeyframeClip lost("Reach", 1, WrapMode::Loop);
    lost.position("noSuchChild", 0, {1, 1, 1});
    anim.addClip(lost);
    anim.play("Walk");
    frames(3);
    // Six requests for "DoorOpenR" must leave one log line, as code that asks every frame would
    // otherwise flood the log. "Walk" must play on, so a play that finds no clip may not stop the
    // others first.
    for (int i = 0; i < 3; ++i) {
        anim.play("DoorOpenR");
        anim.crossFade("DoorOpenR", 0.2f);
        anim.setSpeed("InnerDoorVOpen", 2);
        EXPECT_FALSE(anim.isPlaying("InnerDoorVOpen"));
    }
    EXPECT_EQ(t.logCount("\"DoorOpenR\""), 1);
    EXPECT_EQ(t.logCount("\"InnerDoorVOpen\""), 1);
    EXPECT_TRUE(anim.isPlaying("Walk"));

    anim.play("Reach");
    frames(3);
    EXPECT_EQ(t.logCount("\"noSuchChild\""), 1);
    // One error for each of the two missing clips and one for the missing child.
    EXPECT_EQ(t.world.log.count(LogLevel::Error), 3);
}

TEST_F(ClipPlayerTest, FrozenByTimeScaleAndWhileHidden) {
    anim.addClip(slide("Walk", 1, WrapMode::Loop));
    anim.play("Walk");
    frames(6);
    const float before = anim.time("Walk");
    t.world.time.timeScale = 0;
    frames(6);
    EXPECT_FLOAT_EQ(anim.time("Walk"), before);
    t.world.time.timeScale = 1;
    // While hidden the clip keeps its place, and once shown again it goes on from there without
    // catching up on the lost frames.
    body.setActive(false);
    frames(6);
    EXPECT_FLOAT_EQ(anim.time("Walk"), before);
    body.setActive(true);
    frames(6);
    EXPECT_NEAR(anim.time("Walk"), before + 6 * kFrame, 1e-4f);
}

TEST_F(ClipPlayerTest, AutoPlayReadAfterAddAndBadKeysDropped) {
    auto& head = t.world.create("MonsterHead");
    auto& a = head.add<ClipPlayer>();
    KeyframeClip clip("Look", 1, WrapMode::Loop);
    // A NaN time and a NaN angle are each refused with an error when the key is added. The two
    // good keys still give a plain slide, and with its only key gone the rotation stays exactly at
    // identity.
    clip.position("", 0, {0, 0, 0}, &t.world.log).position("", std::nanf(""), {1, 1, 1}, &t.world.log);
    clip.position("", 1, {kReach, 0, 0}, &t.world.log).rotationEuler("", 0.5f, {NAN, 0, 0}, &t.world.log);
    EXPECT_EQ(t.world.log.count(LogLevel::Error), 2);
    a.addClip(clip);
    a.autoPlay = "Look";  // set after add, as scenes do
    t.step(1);
    EXPECT_TRUE(a.isPlaying("Look"));
    EXPECT_NEAR(head.transform.localPosition().x, kReach * kFrame, 1e-4f);
    EXPECT_EQ(head.transform.localRotation(), glm::quat(1, 0, 0, 0));
}

}  // namespace
}  // namespace eb
