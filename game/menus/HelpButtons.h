#pragma once
// The help screen's two buttons: pressHelpButton opens it over the menu in place of the main
// buttons, PressCloseButton closes it again. Both hold the same three references.

#include "engine/core/Handle.h"
#include "game/menus/Button.h"

namespace game {

class HelpScreenButton : public Button {
public:
    eb::Handle<eb::SceneObject> HelpMenu;
    eb::Handle<eb::SceneObject> menuButtons;
    eb::Handle<eb::SceneObject> ljudHolder;

    void fields(eb::FieldVisitor& f) override;
};

class pressHelpButton : public HelpScreenButton {
public:
    void pressed() override;
};

class PressCloseButton : public HelpScreenButton {
public:
    void pressed() override;
};

}  // namespace game
