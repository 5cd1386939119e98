#pragma once
// The main menu's buttons that act at once and leave the screens as they are: quit (the host
// ends the app, not the game), the two web pages, and the privacy option.

#include "engine/core/Handle.h"
#include "game/menus/Button.h"

namespace game {

class QuitApp : public Button {
public:
    eb::Handle<eb::SceneObject> ljudHolder;

    void pressed() override;
    void fields(eb::FieldVisitor& f) override;
};

// Opens the store page of the maker's other games (the app's "moreGames" address setting).
class MoreGamesLink : public Button {
public:
    void pressed() override;
};

// Opens the maker's web site (the app's "webSite" address setting).
class clickMoreInfo : public Button {
public:
    void pressed() override;
};

class clickPrivacyOption : public Button {
public:
    eb::Handle<eb::SceneObject> menuButtons;

    void pressed() override;
    void fields(eb::FieldVisitor& f) override;
};

}  // namespace game
