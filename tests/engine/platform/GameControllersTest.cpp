// A game controller as the on-screen controls, through a virtual joystick SDL treats as real.

#include <gtest/gtest.h>

#include <SDL.h>

#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/TouchStick.h"
#include "engine/platform/DesktopControls.h"
#include "engine/platform/GameControllers.h"
#include "engine/testing/TestWorld.h"

namespace eb {
namespace {

// Checks how game controller input turns into touches, look-stick deflection and the back key, and
// how a rumble request reaches the motors. The fixture attaches a virtual pad, and each test
// stores raw axis or button values on it, then runs frames. A frame sends SDL's events to the
// controllers, which update the shared DesktopControls; those are applied to the world before it
// steps. Tests then read the touches back by finger id, where null means that finger has no touch.
const Touch* touchOf(const World& world, int finger) {
    for (const Touch& t : world.input.touches())
        if (t.fingerId == finger) return &t;
    return nullptr;
}

class GameControllersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before SDL starts, so joystick state is polled from pump() and not from a thread of
        // its own.
        SDL_SetHint(SDL_HINT_JOYSTICK_THREAD, "0");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        controllers = std::make_unique<GameControllers>();
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        // The rumble callback is a plain C function pointer and its lambda can capture nothing, so
        // the vector travels through userdata. It has to outlive the attached device.
        desc.userdata = &rumbled;
        desc.Rumble = [](void* rumbledSoFar, Uint16 low, Uint16 high) {
            static_cast<std::vector<std::pair<Uint16, Uint16>>*>(rumbledSoFar)->emplace_back(low, high);
            return 0;
        };
        device = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(device, 0) << SDL_GetError();
        joystick = SDL_JoystickOpen(device);  // to set its axes and buttons
        ASSERT_NE(joystick, nullptr) << SDL_GetError();
        // The attach is only queued as an event; the controllers open the pad once this pump hands
        // it over.
        pump();
        ASSERT_EQ(controllers->openCount(), 1);
    }
    // Runs even when an assertion in SetUp fails, hence the checks on joystick and device. The
    // pump after detaching delivers the removal while the controllers still exist to handle it.
    void TearDown() override {
        if (joystick) SDL_JoystickClose(joystick);
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        pump();
        controllers.reset();
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    void pump() {
        // Virtual values wait on the device until this update turns them into events, so it has to
        // precede the polling loop.
        SDL_JoystickUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) controllers->handle(e, controls);
    }
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            pump();
            controls.apply(t.world);
            t.step();
        }
    }
    void axis(SDL_GameControllerAxis a, Sint16 v) { SDL_JoystickSetVirtualAxis(joystick, a, v); }
    void button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick, b, down ? 1 : 0); }

    TestWorld t;
    DesktopControls controls;
    std::unique_ptr<GameControllers> controllers;
    int device = -1;
    SDL_Joystick* joystick = nullptr;
    std::vector<std::pair<Uint16, Uint16>> rumbled;  // what the pad's motors were asked
};

TEST_F(GameControllersTest, ABuzzRumblesBothMotorsAtItsStrength) {
    // Half of 65535 is 32767.5, which loses its fraction and becomes 0x7FFF. Both motors get the
    // same value.
    controllers->rumble(80, 0.5f);
    controllers->rumble(80, 7);
    ASSERT_EQ(rumbled.size(), 2u);
    EXPECT_EQ(rumbled[0], std::make_pair(Uint16(0x7FFF), Uint16(0x7FFF)));
    EXPECT_EQ(rumbled[1], std::make_pair(Uint16(0xFFFF), Uint16(0xFFFF))) << "cut to full strength";
}

TEST_F(GameControllersTest, LeftStickHoldsTheKnobByItsTilt) {
    // SDL counts a stick pushed up as negative, while touch positions grow upwards, so this tilt
    // must raise the knob by the full travel.
    axis(SDL_CONTROLLER_AXIS_LEFTY, -32767);  // pushed up all the way
    frame();
    const Touch* down = touchOf(t.world, DesktopControls::kPadFinger);
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(down->phase, TouchPhase::Began);
    EXPECT_EQ(down->position, DesktopControls::padCentre(t.world.screen));
    // Copied, because the pointer leads into the world's touch list, which the next frame changes.
    // The first frame lands on the centre and only the second moves.
    const glm::vec2 landed = down->position;
    frame();
    const float travel = DesktopControls::padTravel(t.world.screen);
    ASSERT_NE(touchOf(t.world, DesktopControls::kPadFinger), nullptr);
    EXPECT_NEAR(touchOf(t.world, DesktopControls::kPadFinger)->position.y - landed.y, travel, 1e-3f);

    axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    axis(SDL_CONTROLLER_AXIS_LEFTX, 16384);  // half right, past the dead zone
    frame();
    const glm::vec2 offset = touchOf(t.world, DesktopControls::kPadFinger)->position - DesktopControls::padCentre(t.world.screen);
    // 16384 is about half of 32767, yet the knob must move less than half its travel: the dead
    // zone takes its share of the range.
    EXPECT_NEAR(offset.x, travel * GameControllers::axis(16384), 1e-3f);
    EXPECT_GT(offset.x, 0.3f * travel);
    EXPECT_LT(offset.x, 0.5f * travel);
    EXPECT_NEAR(offset.y, 0, 1e-3f);

    axis(SDL_CONTROLLER_AXIS_LEFTX, 3000);  // inside the dead zone: let go
    frame();
    ASSERT_NE(touchOf(t.world, DesktopControls::kPadFinger), nullptr);
    EXPECT_EQ(touchOf(t.world, DesktopControls::kPadFinger)->phase, TouchPhase::Ended);
}

TEST_F(GameControllersTest, RightStickDeflectsTheLookStick) {
    TouchStick& stick = t.world.create("Look").add<TouchStick>();
    axis(SDL_CONTROLLER_AXIS_RIGHTX, -32768);
    axis(SDL_CONTROLLER_AXIS_RIGHTY, -32768);  // up and left
    frame();
    // Exact equality on both axes: a diagonal push reaches the corner and is not shortened to
    // length 1, and -32768 gives no more than -1.
    EXPECT_EQ(stick.value(), glm::vec2(-1, 1));
    axis(SDL_CONTROLLER_AXIS_RIGHTX, 0);
    axis(SDL_CONTROLLER_AXIS_RIGHTY, 0);
    frame();
    EXPECT_EQ(stick.value(), glm::vec2(0, 0));
}

TEST_F(GameControllersTest, ButtonsTapTheCentreAndPressBack) {
    button(SDL_CONTROLLER_BUTTON_A, true);
    frame();
    const Touch* tap = touchOf(t.world, DesktopControls::kTapFinger);
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(tap->phase, TouchPhase::Began);
    EXPECT_EQ(tap->position, glm::vec2(t.world.screen.width * 0.5f, t.world.screen.height * 0.5f));
    frame(3);  // held: still one tap
    EXPECT_EQ(touchOf(t.world, DesktopControls::kTapFinger), nullptr);
    // Only stored here; the next frame delivers this release together with the press of B.
    button(SDL_CONTROLLER_BUTTON_A, false);

    button(SDL_CONTROLLER_BUTTON_B, true);
    frame();
    EXPECT_TRUE(t.world.input.backKeyDown());
    frame();
    EXPECT_FALSE(t.world.input.backKeyDown());
}

TEST_F(GameControllersTest, UnpluggedWhileHeldLetsGo) {
    axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    frame(2);
    ASSERT_TRUE(t.world.input.isHeld(DesktopControls::kPadFinger));
    // The stick is never centred, so the release has to come from the removal itself. Clearing
    // both members keeps TearDown from closing and detaching again.
    SDL_JoystickClose(joystick);
    joystick = nullptr;
    SDL_JoystickDetachVirtual(device);
    device = -1;
    frame();
    EXPECT_EQ(controllers->openCount(), 0);
    EXPECT_FALSE(t.world.input.isHeld(DesktopControls::kPadFinger));
}

TEST(GameControllerAxisTest, DeadZoneAndRange) {
    struct Case {
        int raw;
        float expect;
    };
    // -32768 / 32767 falls slightly beyond -1, so the lowest raw value shows whether the result is
    // limited.
    const Case cases[] = {{0, 0}, {6000, 0}, {-6000, 0}, {32767, 1}, {-32768, -1}, {-32767, -1}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(GameControllers::axis(c.raw), c.expect) << c.raw;
    EXPECT_GT(GameControllers::axis(16384), 0.3f);
}

}  // namespace
}  // namespace eb
