/*
 * Runs the player's rig on a small level frame by frame and checks how the movement pad's output
 * becomes speed, tempo, jumps and turns. Most tests freeze the pad at a chosen output, let the
 * capsule settle on the ground and then measure how far it moves in a counted number of frames at
 * 60 a second. The jump test presses real fingers instead, because it depends on how taps are
 * counted. One tempo links the parts: the controller picks it and the footstep source, the head
 * bob and the flashlight's sway carry the same value.
 */
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "PlayerLevelFixture.h"

namespace game {
namespace {

using test::PlayerLevelTest;

class FPSControllerNEWTest : public PlayerLevelTest {
protected:
    // Holds the pad at a fixed output: the pad's own frame is switched off.
    void holdPad(glm::vec2 output) {
        // The pad is switched off before its output is written, because its own frame would rest
        // the knob when no finger is down and overwrite the value.
        rig.movePad->setEnabled(false);
        rig.movePad->position = output;
    }
    // Returns the displacement and not the path length, height included, so callers that want
    // ground speed drop y themselves.
    glm::vec3 walkFor(int frames) {
        const glm::vec3 start = position();
        t.step(frames);
        return position() - start;
    }
    // The player's footsteps run only while the pad calls walk; these tests call it themselves.
};

TEST_F(FPSControllerNEWTest, SpeedBandsAndTempos) {
    struct Case {
        glm::vec2 pad;
        float speed;  // world units per second on flat ground, along the pad's direction
        float tempo;
    };
    // The larger of the two axes picks the band and alone sets the speed. The first row moves at 4
    // x 0.5 = 2.0, although the pad vector is about 0.51 long. The sixth is a sidestep because 0.7
    // is more than 0.2.
    const Case cases[] = {
        {{0.1f, 0.5f}, 2.0f, 0.7f},    // forward 4 x 0.5
        {{0, -0.2f}, 0.8f, 0.6f},      // small backward deflection: forward speed, backwards
        {{0, -0.9f}, 0.9f, 0.6f},      // backward band: 1 x 0.9
        {{0, 0.3f}, 1.2f, 0.6f},
        {{0.2f, 1.2f}, 4.8f, 1.0f},    // the stick's forward end reaches past 1
        {{0.7f, 0.2f}, 0.7f, 0.7f},    // sidestep 1 x 0.7
        {{-0.5f, 0.1f}, 0.5f, 0.7f},
    };
    for (const Case& c : cases) {
        holdPad(c.pad);
        walkFor(10);  // settle on the ground
        // Sixty frames are one second, so the distance covered reads directly as units per second.
        const glm::vec3 moved = walkFor(60);
        const glm::vec2 flat(moved.x, moved.z);
        EXPECT_NEAR(glm::length(flat), c.speed, 0.02f) << c.pad.x << ", " << c.pad.y;
        // The pad's y is compared with the world's z, which holds while the rig has not turned. A
        // dot product above 0.999 allows under three degrees of error.
        EXPECT_GT(glm::dot(glm::normalize(flat), glm::normalize(c.pad)), 0.999f) << "along the pad's direction";
        EXPECT_FLOAT_EQ(rig.controller->tempo(), c.tempo);
        EXPECT_FLOAT_EQ(footstepSource().pitch(), c.tempo);
        EXPECT_FLOAT_EQ(headBob().speed("HeadBobAnimation"), c.tempo);
        EXPECT_FLOAT_EQ(flashlightSway().speed("FlashlightWalk"), c.tempo);
        // Each case starts from the same place, so the distance walked in one does not carry the
        // capsule off the flat ground in the next. The small height is taken up by the settling
        // frames.
        rig.player->transform.setPosition({0, 0.05f, 0});
    }
}

TEST_F(FPSControllerNEWTest, BorderValuesKeepUnitLengthAndTheLastTempo) {
    // A forward push first sets the tempo to 0.7, so the check at the end can tell a kept tempo
    // from one chosen anew.
    holdPad({0, 0.5f});
    walkFor(10);
    ASSERT_FLOAT_EQ(rig.controller->tempo(), 0.7f);
    holdPad({0.5f, 0.5f});  // ax = ay: no band
    walkFor(10);
    const glm::vec3 moved = walkFor(60);
    // The pad vector is about 0.71 long, yet the rig covers 1.0 in a second: with no band to scale
    // it, the direction is used at unit length.
    EXPECT_NEAR(glm::length(glm::vec2(moved.x, moved.z)), 1.0f, 0.02f);
    EXPECT_FLOAT_EQ(rig.controller->tempo(), 0.7f);
}

TEST_F(FPSControllerNEWTest, PadAtRestStopsTheFootstepsEveryFrame) {
    holdPad({0, 0.8f});
    // The surface is set by hand so that the walk has a floor to sound, whatever the capsule has
    // touched so far.
    rig.footsteps->dirtWalk = true;
    rig.footsteps->walk();
    t.step();
    EXPECT_EQ(playingClip(), "footstepDirt");
    // The pad's own frame is off, so it is the controller that sees the zero output and silences
    // the step within the next frame.
    holdPad({0, 0});
    t.step();
    EXPECT_EQ(playingClip(), "");
    EXPECT_FALSE(headBob().isPlaying("HeadBobAnimation"));
    EXPECT_TRUE(flashlightSway().isPlaying("FlashlightIdle"));
}

TEST_F(FPSControllerNEWTest, GravityKeepsTheCapsuleOnTheFloor) {
    holdPad({0, 0});
    t.step(120);
    EXPECT_TRUE(mover().isGrounded());
    EXPECT_NEAR(position().y, 0, 0.05f) << "the spawn stands on the ground";
    const float y = position().y;
    t.step(120);
    EXPECT_NEAR(position().y, y, 1e-3f);
}

TEST_F(FPSControllerNEWTest, SpawnPointPlacesTheRig) {
    EXPECT_NEAR(position().x, 0, 1e-3f);
    EXPECT_NEAR(position().z, 0, 1e-3f) << "moved from where the level put it (z = -5)";
}

TEST(FPSControllerNEWSpawnTest, WithoutASpawnTheRigStaysWhereTheSceneput) {
    eb::TestWorld t;
    test::PlayerTestRig rig = test::loadPlayerTestLevel(t.world);
    // The spawn goes before this test takes its first step, since the rig would otherwise be moved
    // from z = -5 to z = 0. That is why the test builds its own world instead of using the
    // fixture.
    t.world.destroyNow(*t.world.find("PlayerSpawn"));
    t.step(5);
    EXPECT_NEAR(rig.player->transform.position().x, 0, 1e-3f);
    EXPECT_NEAR(rig.player->transform.position().z, -5, 1e-3f);
}

TEST_F(FPSControllerNEWTest, DoubleTapJumpsOnceUntilTheFingerLeaves) {
    walkFor(30);
    const float floor = position().y;
    // Two seconds are enough for a whole flight: at 8 units a second against 9.81 the capsule is
    // back after 2 x 8 / 9.81, about 1.63 s. The world has moved on by those 120 frames when the
    // lambda returns.
    auto peakOfNextTwoSeconds = [&] {
        float peak = position().y;
        for (int i = 0; i < 120; ++i) {
            t.step();
            peak = std::max(peak, position().y);
        }
        return peak - floor;
    };
    // Two taps on the knob 0.1 s apart, the second held.
    t.press(1, kKnob, 1);
    t.step();
    t.release(1);
    t.step(5);
    t.press(1, kKnob, 1);
    const float firstJump = peakOfNextTwoSeconds();
    // The height of a launch is v squared over 2g, here 64 / 19.62, about 3.26 units. The
    // tolerance covers the error of moving in whole frames.
    EXPECT_NEAR(firstJump, 8.0f * 8.0f / (2 * 9.81f), 0.25f) << "launched at jumpSpeed 8";
    EXPECT_TRUE(mover().isGrounded());
    EXPECT_LT(peakOfNextTwoSeconds(), 0.05f) << "a held double tap gives one jump";

    // One frame with no finger on the pad is what arms the jump again. The same two taps then
    // follow, six frames apart.
    t.release(1);
    t.step();
    t.press(1, kKnob, 1);
    t.step();
    t.release(1);
    t.step(5);
    t.press(1, kKnob, 1);
    EXPECT_GT(peakOfNextTwoSeconds(), 2.0f) << "the finger left the pad: the jump is armed again";
}

TEST_F(FPSControllerNEWTest, AirborneMovesAtAQuarterAndDoesNotTurn) {
    Joystick& turnPad = t.world.create("TurnPad").add<Joystick>();
    turnPad.touchPad = true;
    // The second pad is switched off so that its hand-set position and tap count stay as written.
    turnPad.setEnabled(false);
    turnPad.position = {1, 0};
    rig.controller->rotateTouchPad = &turnPad;
    holdPad({0, 0});
    t.step(30);
    const float yawOnGround = rig.player->transform.eulerAngles().y;
    // Half a second at 50 degrees a second is about 25 degrees, so the bound of 10 only asks that
    // the rig turned.
    EXPECT_GT(yawOnGround, 10) << "on the ground the second pad turns the rig at 50 degrees a second";

    turnPad.tapCount = 2;  // the jump pad is the second pad when it is set
    t.step();
    // The double tap is shown for a single frame, enough to launch, and is then cleared so that
    // the flight has one cause.
    turnPad.tapCount = 0;
    ASSERT_FALSE(mover().isGrounded());
    const float yawInAir = rig.player->transform.eulerAngles().y;
    holdPad({0, 1});
    // Twenty frames are a third of a second, well inside the flight. The second pad is still fully
    // deflected, so turning in the air would add nearly 17 degrees.
    t.step(20);
    ASSERT_FALSE(mover().isGrounded());
    EXPECT_NEAR(rig.player->transform.eulerAngles().y, yawInAir, 1e-3f);
}

TEST_F(FPSControllerNEWTest, TiltTurnsTheViewWithoutASecondPad) {
    holdPad({0, 0});
    t.tilt({-0.8f, -0.55f, -0.3f});  // x past 0.6 pitches up; y turns (signed bracket)
    t.step(60);
    // With these numbers the turn is 50 x 0.65 / 0.9, about 36.1 degrees after one second. One
    // frame of it is 0.6 degrees, which the tolerance of 0.7 covers.
    const float expectedYaw = 50.0f * (0.55f + 0.1f) / 0.9f;  // cx = -(gy - 0.1) / 0.9
    EXPECT_NEAR(rig.player->transform.eulerAngles().y, expectedYaw, 0.7f) << "within a frame's turn";
    const float pitch = t.world.find("Main Camera")->transform.localEulerAngles().x;
    // Euler angles may be read as 0 to 360, so a view pitched up by 12.5 degrees can come back as
    // 347.5 and is folded to -12.5 before comparing.
    EXPECT_NEAR(pitch > 180 ? pitch - 360 : pitch, -25.0f * (0.8f - 0.6f) / 0.4f, 0.5f);
}

TEST_F(FPSControllerNEWTest, EndGameHidesThePadsAndStopsTheRig) {
    holdPad({0, 1});
    t.step(10);
    rig.controller->OnEndGame();
    EXPECT_FALSE(rig.movePad->object().activeSelf());
    EXPECT_FALSE(rig.controller->enabled());
    // The pad still holds a full forward output, so the position can stay exactly equal only if
    // the rig no longer acts on it.
    const glm::vec3 where = position();
    t.step(30);
    EXPECT_EQ(position(), where);
}

}  // namespace
}  // namespace game
