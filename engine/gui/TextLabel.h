#pragma once
// A text label of the canvas GUI: a rectangle of pixels with text in it, the anchor saying which
// point of the rectangle the text's same point sits at (see TextAnchor.h, the rule GuiText
// shares). The rectangle's corner is (x, y) pixels from the transform's position taken as a
// fraction of the screen, as GuiText's pixel offset is; an object left at the origin places the
// label by x and y alone; the place can make those dp and the fraction one of the safe area
// (GuiPlace.h). Text is UTF-8; with a key it is the string table's entry (Strings.h).

#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/gui/GuiPlace.h"
#include "engine/gui/TextAnchor.h"

namespace eb {

class TextLabel : public Component {
public:
    std::string text;
    std::string key;  // the string table's entry shown instead of text; empty: text
    int fontSize = 14;
    glm::vec4 color{1, 1, 1, 1};
    float x = 0, y = 0, width = 200, height = 40;  // pixels, origin lower left
    TextAnchor anchor = TextAnchor::MiddleCenter;
    GuiPlace place;

    void fields(FieldVisitor& f) override;

    Rect screenRect() const;  // in pixels, origin at the lower left
    std::string shown() const;  // what is drawn: the key's entry, else text
};

}  // namespace eb
