#pragma once
// What the keyboard, the mouse and a game controller do to the game, without the window
// system: W/A/S/D or the left stick hold a virtual finger on the movement knob, the arrow keys,
// the captured mouse, a right-button drag or the right stick deflect the look sticks, a tap key
// taps the screen centre, the back key is the back key. The window feeds key, mouse and stick
// changes; apply() turns them into touches and a look deflection once per frame.
//
// The look sticks turn at deflection x sensitivity x 5 degrees a second (750 at the default
// 150), far too fast for a key that is simply on or off: an arrow key ramps its deflection up
// over kLookRampSeconds. Each arrow key ramps on its own from its own press, whatever the other
// keys do, and a frame gets the ramp's mean over that frame, so a hold turns by the same angle
// at any frame rate. The mouse turns by a distance, not a rate: its motion becomes the
// deflection that turns the view kMouseDegreesPerPixel per pixel at the default sensitivity
// (and in proportion at others), spread over the next frames when it asks for more than full
// deflection, so a recording still holds only deflections the sticks can have.

#include <array>
#include <chrono>

#include <glm/vec2.hpp>

#include "engine/platform/KeyBindings.h"

namespace eb {

class World;
struct Screen;

class DesktopControls {
public:
    // Finger ids of the virtual fingers; real touches and the mouse use small ids.
    static constexpr int kPadFinger = 1000;
    static constexpr int kTapFinger = 1001;
    static constexpr float kDragPixels = 120.0f;  // right-button drag for full look deflection
    static constexpr float kLookRampSeconds = 0.5f;  // an arrow key's time to full deflection
    static constexpr float kMouseDegreesPerPixel = 0.15f;  // at the default sensitivity
    // Degrees a second at full deflection and the default sensitivity of 150: turn, pitch.
    static constexpr float kStickTurnRate = 750.0f;
    static constexpr float kStickPitchRate = 375.0f;
    // Mouse motion not yet turned is kept up to this many seconds of full deflection; a wild
    // fling beyond it is dropped rather than turning the view for seconds after the hand stopped.
    static constexpr float kMouseCarrySeconds = 0.5f;

    // Where the level's movement knob rests on a screen, and how far its finger travels.
    static glm::vec2 padCentre(const Screen& screen);
    static float padTravel(const Screen& screen);

    // A touch-screen finger position (fractions of the window from the top left, which may
    // reach 1.0) in the game's pixels from the lower left, inside the screen.
    static glm::vec2 touchToPixels(float fx, float fy, const Screen& screen);

    // Feeding
    void keyDown(KeyAction action);
    void keyUp(KeyAction action);
    void lookDragBegin(glm::vec2 pixels);
    void lookDragMove(glm::vec2 pixels);
    void lookDragEnd();
    // The captured mouse moved by this much (pixels, y down as the window counts it).
    void mouseLook(glm::vec2 pixels) { mousePending_ += pixels; }
    void tapCentre() { ++tapQueued_; }  // the captured mouse's button: the middle of the screen
    bool invertY = false;  // up on the keys, the mouse and the right stick looks down (UserSettings' when it has them)
    // A controller's sticks, each axis in [-1, 1] with y up, after the dead zone.
    void setPadStick(glm::vec2 stick) { padStick_ = stick; }
    void setLookStick(glm::vec2 stick) { lookStick_ = stick; }
    void releaseAll();  // the window lost focus: let go of everything

    // Once per frame, before the world steps.
    void apply(World& world);

    // Whether the pointer should be captured for looking: a look stick is on screen and time
    // runs (the pause, the options and the map stop it; menus have no look stick), and the
    // player has not freed it with the pointer key since.
    bool wantsPointerCaptured(const World& world);

private:
    bool held(KeyAction a) const { return held_[static_cast<std::size_t>(a)]; }
    float frameSeconds(const World& world);  // the frame the world is about to step
    glm::vec2 mouseDeflection(float dt);
    glm::vec2 keyDeflection(float dt);

    std::array<bool, static_cast<std::size_t>(KeyAction::FreePointer) + 1> held_{};  // by action
    bool pointerFreed_ = false;  // the pointer key let the pointer go while playing
    std::array<float, 4> lookHeldSeconds_{};  // how long each arrow key has been held, by action from LookLeft
    glm::vec2 mousePending_{0, 0};  // pixels moved and not yet turned
    std::chrono::steady_clock::time_point lastApply_{};
    bool padDown_ = false;
    int tapQueued_ = 0;       // taps asked for
    bool tapDown_ = false;    // the tap finger is on the screen this frame
    bool backQueued_ = false;
    bool dragging_ = false;
    glm::vec2 dragStart_{0, 0};
    glm::vec2 dragNow_{0, 0};
    glm::vec2 padStick_{0, 0};
    glm::vec2 lookStick_{0, 0};
};

}  // namespace eb
