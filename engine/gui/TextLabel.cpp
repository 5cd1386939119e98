/*
 * Describes a label's fields for reading by name and turns its placement into a pixel rectangle on
 * the current screen.
 */
#include "engine/gui/TextLabel.h"

#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/gui/Strings.h"

namespace eb {

void TextLabel::fields(FieldVisitor& f) {
    f.field("text", text);
    f.asset("key", textKeyField(key));
    f.field("fontSize", fontSize);
    f.field("color", color);
    f.field("x", x);
    f.field("y", y);
    f.field("width", width);
    f.field("height", height);
    f.choice("anchor", anchor, textAnchorNames());
    place.fields(f);
}

std::string TextLabel::shown() const { return world().system<Strings>().shown(text, key); }

// The position picks a point of the frame, and the offset and size are scaled by u. With a frame
// of 1920 x 1080 at 0, 0, position 0.5, 0.5, u = 1 and x = -100, the left edge is 960 - 100 = 860.
Rect TextLabel::screenRect() const {
    const auto& screen = world().screen;
    const Rect frame = place.frame(screen);
    const float u = place.pixels(screen);
    const glm::vec3 p = transform().position();
    return {frame.x + p.x * frame.width + x * u, frame.y + p.y * frame.height + y * u, width * u, height * u};
}

}  // namespace eb
