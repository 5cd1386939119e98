#pragma once
// The back button of the difficulty screen: the main screen comes back.

#include "engine/core/Handle.h"
#include "game/menus/Button.h"

namespace game {

class ClickBackButton : public Button {
public:
    eb::Handle<eb::SceneObject> Menu;
    eb::Handle<eb::SceneObject> MenuButtons;
    eb::Handle<eb::SceneObject> difficultyMenu;
    eb::Handle<eb::SceneObject> ljudHolder;
    eb::Handle<eb::SceneObject> Canvas;

    void pressed() override;
    void fields(eb::FieldVisitor& f) override;
};

}  // namespace game
