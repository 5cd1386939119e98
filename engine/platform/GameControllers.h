#pragma once
// Game controllers through SDL's game-controller interface, as the same on-screen controls the
// keyboard drives: the left stick holds the movement knob, the right stick deflects the look
// sticks, A (or the right shoulder) taps the screen centre, B (or Back) is the back key.
// Controllers are opened as they are plugged in and closed as they go.

#include <glm/vec2.hpp>

#include <vector>

union SDL_Event;

namespace eb {

class DesktopControls;

class GameControllers {
public:
    static constexpr float kDeadZone = 0.2f;  // of a stick's travel; less reads as rest

    GameControllers();   // starts SDL's game-controller subsystem
    ~GameControllers();  // closes every controller and stops it
    GameControllers(const GameControllers&) = delete;
    GameControllers& operator=(const GameControllers&) = delete;

    // Feeds one window event; false when it was not a controller's.
    bool handle(const SDL_Event& event, DesktopControls& controls);
    int openCount() const { return static_cast<int>(open_.size()); }
    // Every open controller rumbles that long; one without motors is left still.
    void rumble(int milliseconds, float strength);

    // A raw axis (-32768..32767) in [-1, 1] with the dead zone taken out and the rest rescaled.
    static float axis(int raw);

private:
    void updateSticks(DesktopControls& controls);

    struct Open {
        void* controller;  // SDL_GameController
        int instance;      // SDL_JoystickID
    };
    std::vector<Open> open_;
    glm::vec2 left_{0, 0}, right_{0, 0};  // raw axes of the last moved stick, y down
    bool started_ = false;
};

}  // namespace eb
