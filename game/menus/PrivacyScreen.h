#pragma once
// The privacy text of the menu. The privacy option opens it in place of the main buttons (the
// option itself only hides them), its back button brings them back, and a host may open it:
// the desktop host does for the privacy command, with the message "ShowPrivacy" to this object.

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "game/menus/Button.h"

namespace game {

class PrivacyScreen : public eb::Behaviour {
public:
    eb::Handle<eb::SceneObject> privacyMenu;  // the text and its back button
    eb::Handle<eb::SceneObject> menuButtons;

    PrivacyScreen();
    void open();   // shows the text, hides the main buttons
    void close();  // the other way round

    void fields(eb::FieldVisitor& f) override;
};

// Beside clickPrivacyOption on the privacy button, and before it: that one hides the buttons
// this one sits among, and a hidden button's behaviours do not run.
class openPrivacyText : public Button {
public:
    eb::Handle<eb::SceneObject> privacyScreen;  // carries PrivacyScreen

    void pressed() override;
    void fields(eb::FieldVisitor& f) override;
};

class closePrivacyText : public Button {
public:
    eb::Handle<eb::SceneObject> privacyScreen;
    eb::Handle<eb::SceneObject> ljudHolder;

    void pressed() override;
    void fields(eb::FieldVisitor& f) override;
};

}  // namespace game
