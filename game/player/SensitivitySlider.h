#pragma once
// The options menu's look-sensitivity slider (10 to 600). While it is on screen its value
// drives the look speeds at once and is remembered for the next game of the run.

#include "engine/core/Behaviour.h"
#include "engine/gui/ImmediateGui.h"

namespace game {

class SensitivitySlider : public eb::Behaviour {
public:
    float hSliderValue = 0;
    eb::GuiStyle style;   // the track
    eb::GuiStyle style1;  // the thumb

    static constexpr float kMin = 10;
    static constexpr float kMax = 600;
    static constexpr float kFirstRunValue = 150;

    void sceneStart() override;
    void fields(eb::FieldVisitor& f) override;
    void frame() override;
    void guiPass() override;

    // The slider's rectangle in GUI coordinates (top-left origin) for a screen size.
    static eb::GuiRect sliderRect(int screenWidth, int screenHeight);

private:
    bool reportedMissingCamera_ = false;
};

}  // namespace game
