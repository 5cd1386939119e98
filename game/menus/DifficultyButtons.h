#pragma once
// The three buttons of the difficulty screen. A touch records the difficulty for the level,
// takes the screen's buttons away (so no later frame can press them again), shows the loading
// text and asks for the level. They differ only in the flag they set.

#include "engine/core/Handle.h"
#include "game/level/BetweenScenesValues.h"
#include "game/menus/Button.h"

namespace game {

class DifficultyButton : public Button {
public:
    eb::Handle<eb::SceneObject> difficultyHolder;  // held, never read
    eb::Handle<eb::SceneObject> backButton;
    eb::Handle<eb::SceneObject> mediumButton;
    eb::Handle<eb::SceneObject> hardButton;
    eb::Handle<eb::SceneObject> easyButton;
    eb::Handle<eb::SceneObject> ljudHolder;
    eb::Handle<eb::SceneObject> loadingText;

    void pressed() override;
    void play();  // asks for the level; it loads after this frame
    void fields(eb::FieldVisitor& f) override;

protected:
    using Level = BetweenScenesValues::Difficulty;
    explicit DifficultyButton(Level level) : level_(level) {}

private:
    Level level_;
};

class ClickEasyButton : public DifficultyButton {
public:
    ClickEasyButton() : DifficultyButton(Level::Easy) {}
};

class ClickMediumButton : public DifficultyButton {
public:
    ClickMediumButton() : DifficultyButton(Level::Medium) {}
};

class ClickHardButton : public DifficultyButton {
public:
    ClickHardButton() : DifficultyButton(Level::Hard) {}
};

}  // namespace game
