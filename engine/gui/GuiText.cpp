/*
 * Works out where a text sits and which words it shows afresh at each call, so a moved transform
 * or a changed language needs no refresh.
 */
#include "engine/gui/GuiText.h"

#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/gui/Strings.h"

namespace eb {

void GuiText::fields(FieldVisitor& f) {
    f.field("text", text);
    // The string table must already hold a non-empty key when this is set, or the assignment is
    // refused.
    f.asset("key", textKeyField(key));
    f.field("fontSize", fontSize);
    f.field("color", color);
    f.field("pixelOffset", pixelOffset);
    f.choice("anchor", anchor, textAnchorNames());
    place.fields(f);
}

std::string GuiText::shown() const { return world().system<Strings>().shown(text, key); }

// With x 0.5 in a frame 1280 wide from 0, offset 10 and 2 pixels per dp: 0 + 640 + 20 = 660.
glm::vec2 GuiText::screenPoint() const {
    const auto& screen = world().screen;
    const Rect frame = place.frame(screen);
    const float u = place.pixels(screen);
    const glm::vec3 p = transform().position();
    return {frame.x + p.x * frame.width + pixelOffset.x * u, frame.y + p.y * frame.height + pixelOffset.y * u};
}

Rect GuiText::screenRect() const {
    const glm::vec2 p = screenPoint();
    return {p.x, p.y, 0, 0};
}

}  // namespace eb
