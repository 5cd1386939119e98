#pragma once
// An on-screen touch control drawn as a GUI texture. Stick mode: a finger that lands on the
// knob drags it within a square; the knob's offset over half its size is the output. Pad mode:
// a finger that lands in touchZone gives its offset from where it landed over half the zone.
// Counts taps (two within 0.3 s read as a jump), applies a dead zone, and lets one finger drive
// at most one joystick. Drives the footsteps while a finger holds it.

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Rect.h"
#include "engine/core/SceneObject.h"
#include "engine/gui/GuiTexture.h"
#include "game/RunValues.h"
#include "game/player/Boundary.h"

namespace game {

class Joystick : public eb::Behaviour {
public:
    bool touchPad = false;
    eb::Rect touchZone;
    glm::vec2 deadZone{0, 0};
    bool normalize = false;
    glm::vec2 position{0, 0};   // the output
    int tapCount = 0;
    eb::Handle<eb::GuiTexture> joystickRing;
    eb::Handle<eb::SceneObject> footstepScriptHolder;

    static inline float& tapTimeDelta = runValues().tapTimeDelta;  // with the values that outlive loads

    void sceneStart() override;
    void fields(eb::FieldVisitor& f) override;
    void frame() override;

    void Disable();
    void ResetJoystick();
    bool IsFingerDown() const { return lastFingerId != -1; }
    void LatchedFinger(int fingerId);

    // Reading (tests, the object browser)
    const eb::Rect& restRect() const { return defaultRect; }
    const Boundary& boundary() const { return guiBoundary; }

private:
    void walkFootsteps();
    void stopFootsteps();
    void applyDeadZone();

    int lastFingerId = -1;
    float tapTimeWindow = 0;
    glm::vec2 fingerDownPos{0, 0};
    eb::Handle<eb::GuiTexture> gui;
    eb::Rect defaultRect;
    Boundary guiBoundary;
    glm::vec2 guiTouchOffset{0, 0};
    glm::vec2 guiCenter{0, 0};

    // Every joystick of the scene, gathered once. Gathered afresh when a scene starts, and
    // members destroyed since read as empty and are skipped.
    // Kept with the other values that outlive scene loads (game/RunValues.h).
    static inline std::vector<eb::Handle<Joystick>>& joysticks = runValues().joysticks;
    static inline bool& enumeratedJoysticks = runValues().enumeratedJoysticks;
};

}  // namespace game
