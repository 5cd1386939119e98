#pragma once
// The phone's back key opens the quit confirmation: the game freezes, sound pauses and the
// controls go (the flashlight and map buttons stay as they were). No resumes everything; yes
// leaves for the main menu the way a lost game does.

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "game/menus/Button.h"

namespace game {

class PressBackButton : public eb::Behaviour {
public:
    eb::Handle<eb::SceneObject> quitGameMenu;
    eb::Handle<eb::SceneObject> audioStop;  // carries StopAllSound
    eb::Handle<eb::SceneObject> optionsMenu;
    eb::Handle<eb::SceneObject> optionsButton;
    eb::Handle<eb::SceneObject> joystick;
    eb::Handle<eb::SceneObject> joystickRing;

    void frame() override;
    void fields(eb::FieldVisitor& f) override;
};

class PressNoButton : public Button {
public:
    eb::Handle<eb::SceneObject> optionMenu;  // the panel this button sits on
    eb::Handle<eb::SceneObject> audioStop;
    eb::Handle<eb::SceneObject> flashlight;  // the flashlight button
    eb::Handle<eb::SceneObject> mapButton;
    eb::Handle<eb::SceneObject> checkIfMap;  // carries PickUpObject
    eb::Handle<eb::SceneObject> optionsButton;
    eb::Handle<eb::SceneObject> joystick;
    eb::Handle<eb::SceneObject> joystickRing;

    void pressed() override;
    void fields(eb::FieldVisitor& f) override;
};

class PressYesButton : public Button {
public:
    eb::Handle<eb::SceneObject> gameController;  // carries startGameOverAds
    eb::Handle<eb::SceneObject> optionMenu;      // the panel this button sits on

    void pressed() override;
    void fields(eb::FieldVisitor& f) override;
};

}  // namespace game
