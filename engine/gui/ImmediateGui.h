#pragma once
// The immediate-mode GUI that behaviours use in their guiPass(). The world starts with one that
// draws nothing and returns values unchanged; the renderer (or a test) installs a real one.
// Coordinates here are the immediate-mode GUI's: origin at the top-left corner, y downwards.

#include <string>

#include <glm/vec4.hpp>

namespace eb {

struct GuiStyle {
    std::string texture;            // content name; empty draws a plain colour
    glm::vec4 color{1, 1, 1, 1};
};

struct GuiSkin {
    GuiStyle horizontalSlider;       // the track
    GuiStyle horizontalSliderThumb;  // the thumb
};

struct GuiRect {
    float x = 0, y = 0, width = 0, height = 0;  // top-left origin
};

class ImmediateGui {
public:
    virtual ~ImmediateGui() = default;

    GuiSkin skin;

    virtual void beginPass() {}
    virtual void endPass() {}
    // A horizontal slider: returns the value, moved by the player and kept within the ends.
    virtual float horizontalSlider(const GuiRect& rect, float value, float leftValue, float rightValue);
};

}  // namespace eb
