#pragma once
// Screen-space text placed like a GuiTexture: the transform's position as a fraction of the
// screen plus a pixel offset; the anchor says which point of the text sits there.

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace eb {

enum class TextAnchor { LowerLeft, MiddleCenter, UpperLeft, UpperCenter, LowerCenter };

class GuiText : public Component {
public:
    std::string text;
    int fontSize = 0;              // pixels; 0 is the default size
    glm::vec4 color{1, 1, 1, 1};
    glm::vec2 pixelOffset{0, 0};
    TextAnchor anchor = TextAnchor::MiddleCenter;

    glm::vec2 screenPoint() const;  // the anchor point in pixels, origin at the lower left

    // The fields a scene file sets (see Fields.h).
    void fields(FieldVisitor& f) override;
};

// A text label of the canvas GUI: a rectangle in pixels (origin lower left) with text.
class TextLabel : public Component {
public:
    std::string text;
    int fontSize = 14;
    glm::vec4 color{1, 1, 1, 1};
    float x = 0, y = 0, width = 200, height = 40;
    TextAnchor anchor = TextAnchor::MiddleCenter;

    // The fields a scene file sets (see Fields.h).
    void fields(FieldVisitor& f) override;
};

}  // namespace eb
