/*
 * Registers a screen text's settings under their field names and works out, from the transform and
 * the current screen size, the pixel where it hangs.
 */
#include "engine/gui/GuiText.h"

#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace eb {

void GuiText::fields(FieldVisitor& f) {
    f.field("text", text);
    f.field("fontSize", fontSize);
    f.field("color", color);
    f.field("pixelOffset", pixelOffset);
    f.choice("anchor", anchor, textAnchorNames());
}

glm::vec2 GuiText::screenPoint() const {
    const auto& screen = world().screen;
    const glm::vec3 p = transform().position();
    // At x 0.5 on an 800 pixel wide screen, an offset of 10 gives 410.
    return {p.x * static_cast<float>(screen.width) + pixelOffset.x, p.y * static_cast<float>(screen.height) + pixelOffset.y};
}

Rect GuiText::screenRect() const {
    const glm::vec2 p = screenPoint();
    return {p.x, p.y, 0, 0};
}

}  // namespace eb
