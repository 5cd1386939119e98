#pragma once
// The main menu's options screen: buttons that open and close it, a button that steps one
// setting through its choices (its label shows the current one), and a slider for a volume.
// They read and write the player's settings (eb::UserSettings) directly; the look sensitivity
// has the level's own slider, SensitivitySlider, on the same screen.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/gui/ImmediateGui.h"
#include "game/menus/Button.h"

namespace game {

class OptionsScreenButton : public Button {
public:
    eb::Handle<eb::SceneObject> optionsMenu;
    eb::Handle<eb::SceneObject> menuButtons;
    eb::Handle<eb::SceneObject> ljudHolder;
    bool open = true;  // the menu's options button; false for the screen's back button

    void pressed() override;
    void fields(eb::FieldVisitor& f) override;
};

// "invertY" (off, on), "vibration" (on, off), "language" (English, 中文) or "frameRateCap" (none, 30, 60, 120).
class SettingChoice : public Button {
public:
    std::string setting;

    void frame() override;  // the touch test, then the label
    void pressed() override;
    void fields(eb::FieldVisitor& f) override;

    std::string choiceText() const;  // what the label shows now

private:
    bool reportedUnknown_ = false;
};

// "musicVolume" or "effectsVolume", from 0 to 1, as wide as the sensitivity slider and below it.
class SettingSlider : public eb::Behaviour {
public:
    std::string setting;
    float top = 0.6f;  // the slider's top edge, as a fraction of the screen's height from the top
    eb::GuiStyle style;   // the track
    eb::GuiStyle style1;  // the thumb

    void guiPass() override;
    void fields(eb::FieldVisitor& f) override;

    eb::GuiRect sliderRect(int screenWidth, int screenHeight) const;
};

}  // namespace game
