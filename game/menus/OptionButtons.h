#pragma once
// The level's options menu (it holds the look-sensitivity slider): opening it freezes the game
// and takes the controls away; closing it gives them back, the map button only once the map
// has been found. Sound plays on.

#include "engine/core/Handle.h"
#include "game/menus/Button.h"

namespace game {

class PressOptionButton : public Button {
public:
    eb::Handle<eb::SceneObject> optionMenu;
    eb::Handle<eb::SceneObject> joystick;
    eb::Handle<eb::SceneObject> joystickRing;
    eb::Handle<eb::SceneObject> flashlightButton;
    eb::Handle<eb::SceneObject> mapButton;

    void pressed() override;
    void fields(eb::FieldVisitor& f) override;
};

class CloseOptionButton : public Button {
public:
    eb::Handle<eb::SceneObject> optionMenu;
    eb::Handle<eb::SceneObject> joystick;
    eb::Handle<eb::SceneObject> joystickRing;
    eb::Handle<eb::SceneObject> flashlightButton;
    eb::Handle<eb::SceneObject> mapButton;
    eb::Handle<eb::SceneObject> gotTheMap;  // carries PickUpObject

    void pressed() override;
    void fields(eb::FieldVisitor& f) override;
};

// Whether the PickUpObject on holder has found the map.
bool mapFound(const eb::Handle<eb::SceneObject>& holder);

}  // namespace game
