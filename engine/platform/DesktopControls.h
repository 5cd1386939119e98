#pragma once
// What the keyboard, the mouse and a game controller do to the game, without the window
// system: W/A/S/D or the left stick hold a virtual finger on the movement knob, the arrow keys,
// a right-button drag or the right stick deflect the look sticks, a tap key taps the screen
// centre, the back key is the back key. The window feeds key, mouse and stick changes; apply()
// turns them into touches once per frame.

#include <array>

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
    // A controller's sticks, each axis in [-1, 1] with y up, after the dead zone.
    void setPadStick(glm::vec2 stick) { padStick_ = stick; }
    void setLookStick(glm::vec2 stick) { lookStick_ = stick; }
    void releaseAll();  // the window lost focus: let go of everything

    // Once per frame, before the world steps.
    void apply(World& world);

private:
    bool held(KeyAction a) const { return held_[static_cast<std::size_t>(a)]; }

    std::array<bool, 11> held_{};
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
