/*
 * Opens controllers as SDL reports them and turns their events into DesktopControls calls: buttons
 * become key presses and releases, while stick motion is stored raw and sent on scaled. The open
 * controllers share one pair of stick values, so the latest motion decides. rumble() runs the
 * other way, out to every open controller.
 */
#include "engine/platform/GameControllers.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "engine/platform/DesktopControls.h"

namespace eb {

GameControllers::GameControllers() { started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0; }

// Controllers are closed before their subsystem stops. SDL counts starts and stops, so only a
// start that succeeded is matched by a stop.
GameControllers::~GameControllers() {
    for (const Open& o : open_) SDL_GameControllerClose(static_cast<SDL_GameController*>(o.controller));
    open_.clear();
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void GameControllers::rumble(int milliseconds, float strength) {
    // The clamp keeps the product within 16 bits: 0.5 gives 32767 of 65535, and 1 or more gives
    // 65535. Both motors get the same level.
    const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
    for (const Open& o : open_)
        SDL_GameControllerRumble(static_cast<SDL_GameController*>(o.controller), level, level, static_cast<Uint32>(milliseconds));
}

// Rescaling from the dead zone's edge avoids a jump there: 0.2 gives 0, and a raw 16384, about
// 0.5, gives (0.5 - 0.2) / 0.8 = 0.375. The clamp catches -32768, which would fall just below -1.
float GameControllers::axis(int raw) {
    const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    const float mag = std::fabs(v);
    if (mag < kDeadZone) return 0;
    return std::copysign((mag - kDeadZone) / (1 - kDeadZone), v);
}

bool GameControllers::handle(const SDL_Event& e, DesktopControls& controls) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // The event's which is a device index here; removal gives an instance id.
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
                const int instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
                const bool known = std::any_of(open_.begin(), open_.end(), [&](const Open& o) { return o.instance == instance; });
                // Opening a device twice returns the same controller with its use count raised, so
                // this close only takes the extra count back and the stored pointer stays valid.
                if (known)
                    SDL_GameControllerClose(c);  // SDL reports controllers present at start twice
                else
                    open_.push_back({c, instance});
            }
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            const auto gone = std::find_if(open_.begin(), open_.end(), [&](const Open& o) { return o.instance == e.cdevice.which; });
            if (gone != open_.end()) {
                SDL_GameControllerClose(static_cast<SDL_GameController*>(gone->controller));
                open_.erase(gone);
            }
            // Waits for the last controller, since the stick values are shared with those that
            // remain.
            if (open_.empty()) {  // let go of what it held
                left_ = right_ = {0, 0};
                controls.keyUp(KeyAction::Tap);
                controls.keyUp(KeyAction::Back);
                updateSticks(controls);
            }
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const float v = static_cast<float>(e.caxis.value);
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX: left_.x = v; break;
                case SDL_CONTROLLER_AXIS_LEFTY: left_.y = v; break;
                case SDL_CONTROLLER_AXIS_RIGHTX: right_.x = v; break;
                case SDL_CONTROLLER_AXIS_RIGHTY: right_.y = v; break;
                default: return true;  // the triggers do nothing
            }
            // An event carries a single axis, so the other three keep their last values and both
            // sticks are sent whole.
            updateSticks(controls);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            KeyAction action;
            switch (e.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_A:
                case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: action = KeyAction::Tap; break;
                case SDL_CONTROLLER_BUTTON_B:
                case SDL_CONTROLLER_BUTTON_BACK: action = KeyAction::Back; break;
                // Unmapped buttons leave here, so action is set whenever the code below runs; true
                // still marks the event as a controller's.
                default: return true;
            }
            if (down)
                controls.keyDown(action);
            else
                controls.keyUp(action);
            return true;
        }
        default: return false;
    }
}

// The dead zone applies to each axis by itself, so a stick pushed far right with a slight tilt up
// reads as purely right.
void GameControllers::updateSticks(DesktopControls& controls) {
    // SDL's y axes point down; the game's sticks point up.
    auto stick = [](glm::vec2 raw) { return glm::vec2(axis(static_cast<int>(raw.x)), -axis(static_cast<int>(raw.y))); };
    controls.setPadStick(stick(left_));
    controls.setLookStick(stick(right_));
}

}  // namespace eb
