#pragma once
// The main menu's play button: the difficulty screen replaces the main screen, and the mother's
// face scare is armed.

#include "engine/core/Handle.h"
#include "game/menus/Button.h"

namespace game {

class ClickPlayButton : public Button {
public:
    eb::Handle<eb::SceneObject> Menu;
    eb::Handle<eb::SceneObject> MenuButtons;
    eb::Handle<eb::SceneObject> difficultyMenu;
    eb::Handle<eb::SceneObject> ljudHolder;
    eb::Handle<eb::SceneObject> momFaceScareHolder;  // carries MomHead
    eb::Handle<eb::SceneObject> Canvas;

    void pressed() override;
    void fields(eb::FieldVisitor& f) override;
};

}  // namespace game
