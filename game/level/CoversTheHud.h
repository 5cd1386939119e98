#pragma once
// On a screen that stops the level (the second-chance offer): when it is shown, the level's own
// controls are hidden, so the map or options button cannot be pressed through it. Either would
// set time going again on closing, with the player dead under the offer.

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace game {

class CoversTheHud : public eb::Behaviour {
public:
    eb::Handle<eb::SceneObject> mapButton;
    eb::Handle<eb::SceneObject> optionButton;
    eb::Handle<eb::SceneObject> flashlightButton;
    eb::Handle<eb::SceneObject> joystick;
    eb::Handle<eb::SceneObject> joystickRing;

    void fields(eb::FieldVisitor& f) override;
    void activeChanged(bool on) override;
};

}  // namespace game
