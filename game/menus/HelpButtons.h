#pragma once
// The help screen's two buttons: pressHelpButton opens it over the menu in place of the main
// buttons, PressCloseButton closes it again.

#include "engine/core/Handle.h"
#include "game/menus/Button.h"

namespace game {

class pressHelpButton : public Button {
public:
    eb::Handle<eb::SceneObject> HelpMenu;
    eb::Handle<eb::SceneObject> menuButtons;
    eb::Handle<eb::SceneObject> ljudHolder;

    void pressed() override;
    void fields(eb::FieldVisitor& f) override;
};

class PressCloseButton : public Button {
public:
    eb::Handle<eb::SceneObject> HelpMenu;
    eb::Handle<eb::SceneObject> menuButtons;
    eb::Handle<eb::SceneObject> ljudHolder;

    void pressed() override;
    void fields(eb::FieldVisitor& f) override;
};

}  // namespace game
