#pragma once
// A text label of the canvas GUI: a rectangle of pixels with text in it, the anchor saying which
// point of the rectangle the text's same point sits at (see TextAnchor.h, the rule GuiText
// shares). The rectangle's corner is (x, y) pixels from the transform's position taken as a
// fraction of the screen, as GuiText's pixel offset is; an object left at the origin places the
// label by x and y alone. Text is UTF-8.

#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/gui/TextAnchor.h"

namespace eb {

class TextLabel : public Component {
public:
    std::string text;
    int fontSize = 14;
    glm::vec4 color{1, 1, 1, 1};
    float x = 0, y = 0, width = 200, height = 40;  // pixels, origin lower left
    TextAnchor anchor = TextAnchor::MiddleCenter;

    void fields(FieldVisitor& f) override;

    Rect screenRect() const;  // in pixels, origin at the lower left
};

}  // namespace eb
