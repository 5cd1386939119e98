#pragma once
// Screen-space text placed like a GuiTexture: the transform's position as a fraction of the
// screen plus a pixel offset. The anchor says which point of the text sits there (see
// TextAnchor.h, the rule TextLabel shares). Text is UTF-8.

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/gui/TextAnchor.h"

namespace eb {

class GuiText : public Component {
public:
    std::string text;
    int fontSize = 0;              // pixels; 0 is the default size
    glm::vec4 color{1, 1, 1, 1};
    glm::vec2 pixelOffset{0, 0};
    TextAnchor anchor = TextAnchor::MiddleCenter;

    void fields(FieldVisitor& f) override;

    glm::vec2 screenPoint() const;  // the anchor point in pixels, origin at the lower left
    Rect screenRect() const;        // that point as a rectangle of no size
};

}  // namespace eb
