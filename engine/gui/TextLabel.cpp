/*
 * Registers a canvas label's settings by name and computes its rectangle from the transform and
 * the current screen size.
 */
#include "engine/gui/TextLabel.h"

#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace eb {

void TextLabel::fields(FieldVisitor& f) {
    f.field("text", text);
    f.field("fontSize", fontSize);
    f.field("color", color);
    f.field("x", x);
    f.field("y", y);
    f.field("width", width);
    f.field("height", height);
    f.choice("anchor", anchor, textAnchorNames());
}

Rect TextLabel::screenRect() const {
    const auto& screen = world().screen;
    const glm::vec3 p = transform().position();
    // Only the corner follows the screen size; width and height pass through as pixels.
    return {p.x * static_cast<float>(screen.width) + x, p.y * static_cast<float>(screen.height) + y, width, height};
}

}  // namespace eb
