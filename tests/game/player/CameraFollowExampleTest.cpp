/*
 * Deflects a touch stick and checks how the look component turns the player and pitches the head.
 * Player, head and camera are nested: turning goes to the player, pitch to the head, and the
 * camera carries both the stick and the component.
 */
#include <gtest/gtest.h>

#include "engine/testing/TestWorld.h"
#include "game/player/CameraFollowExample.h"

namespace game {
namespace {

class CameraFollowExampleTest : public ::testing::Test {
protected:
    void SetUp() override {
        rig = &t.world.create("Player");
        head = &t.world.create("Head", rig);
        auto& camera = t.world.create("Main Camera", head);
        stick = &camera.add<eb::TouchStick>();
        look = &camera.add<CameraFollowExample>();
        look->RotateJoystick = stick;
        look->player = rig;
        look->playerHead = head;
        // Full deflection moves at five times these values: 750 and 375 degrees a second.
        look->YawSpeed = 150;
        look->PitchSpeed = 75;
    }
    eb::TestWorld t{{.frameTime = 0.01f}};
    eb::SceneObject* rig = nullptr;
    eb::SceneObject* head = nullptr;
    eb::TouchStick* stick = nullptr;
    CameraFollowExample* look = nullptr;
};

TEST_F(CameraFollowExampleTest, FullStickTurns750AndPitches375DegreesASecond) {
    stick->setKeyDeflection({0.2f, 0});
    t.step(10);  // 0.1 s at 0.2 deflection: 15 degrees of turn
    EXPECT_NEAR(rig->transform.eulerAngles().y, 15.0f, 1e-3f);

    stick->setKeyDeflection({0, 1});
    t.step(10);  // 0.1 s: 37.5 degrees of pitch, looking up (negative x)
    EXPECT_NEAR(look->rotationx, 37.5f, 1e-3f);
    EXPECT_NEAR(head->transform.localEulerAngles().x, 360 - 37.5f, 1e-2f);
}

TEST_F(CameraFollowExampleTest, PitchStaysWithinFiftyDegrees) {
    for (float v : {1.0f, -1.0f}) {
        stick->setKeyDeflection({0, v});
        // Three seconds would give 1125 degrees without the limit, ample even for the second pass,
        // which starts at +50.
        t.step(300);
        EXPECT_FLOAT_EQ(look->rotationx, 50.0f * v);
        const float pitch = head->transform.localEulerAngles().x;
        // Angles read back from 0 to 360, so 310 is turned into -50 before comparing.
        EXPECT_NEAR(pitch > 180 ? pitch - 360 : pitch, -50.0f * v, 1e-2f);
    }
}

TEST_F(CameraFollowExampleTest, HeadKeepsOnlyPitchFromTheSecondFrame) {
    head->transform.setLocalEulerAngles({0, 30, 0});
    t.step();
    // Each frame z takes the old y and y becomes 0, so {0, 30, 0} becomes {0, 0, 30} and then all
    // zero.
    EXPECT_NEAR(head->transform.localEulerAngles().z, 30, 1e-3f) << "the old y angle moves into z once";
    t.step();
    const glm::vec3 e = head->transform.localEulerAngles();
    EXPECT_NEAR(e.y, 0, 1e-3f);
    EXPECT_NEAR(e.z, 0, 1e-3f);
}

TEST_F(CameraFollowExampleTest, NothingTurnsWithoutALookStick) {
    look->RotateJoystick.reset();
    stick->setKeyDeflection({1, 1});
    head->transform.setLocalEulerAngles({0, 30, 0});
    t.step(10);
    EXPECT_EQ(rig->transform.rotation(), glm::quat(1, 0, 0, 0));
    // Without a stick even the clearing of the head's y angle is skipped.
    EXPECT_NEAR(head->transform.localEulerAngles().y, 30, 1e-3f);
}

}  // namespace
}  // namespace game
