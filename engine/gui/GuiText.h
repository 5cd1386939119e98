#pragma once
// Screen-space text placed like a GuiTexture: the transform's position as a fraction of the
// screen plus a pixel offset. The anchor says which point of the text sits there (see
// TextAnchor.h, the rule TextLabel shares). The place says whether the position is of the
// screen or its safe area and whether the offset is in pixels or dp (GuiPlace.h). Text is
// UTF-8; with a key it is the string table's entry in the world's language (Strings.h).

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/gui/GuiPlace.h"
#include "engine/gui/TextAnchor.h"

namespace eb {

class GuiText : public Component {
public:
    std::string text;
    std::string key;               // the string table's entry shown instead of text; empty: text
    int fontSize = 0;              // pixels; 0 is the default size
    glm::vec4 color{1, 1, 1, 1};
    glm::vec2 pixelOffset{0, 0};
    TextAnchor anchor = TextAnchor::MiddleCenter;
    GuiPlace place;

    void fields(FieldVisitor& f) override;

    glm::vec2 screenPoint() const;  // the anchor point in pixels, origin at the lower left
    Rect screenRect() const;        // that point as a rectangle of no size
    std::string shown() const;      // what is drawn: the key's entry, else text
};

}  // namespace eb
