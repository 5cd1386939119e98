#include "engine/gui/GuiText.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/Fields.h"

namespace eb {

glm::vec2 GuiText::screenPoint() const {
    const auto& screen = world().screen;
    const glm::vec3 p = transform().position();
    return {p.x * static_cast<float>(screen.width) + pixelOffset.x, p.y * static_cast<float>(screen.height) + pixelOffset.y};
}

namespace {
const std::vector<std::string_view> kAnchors = {"LowerLeft", "MiddleCenter", "UpperLeft", "UpperCenter", "LowerCenter"};
}  // namespace

void GuiText::fields(FieldVisitor& f) {
    f.field("text", text);
    f.field("fontSize", fontSize);
    f.field("color", color);
    f.field("pixelOffset", pixelOffset);
    f.choice("anchor", anchor, kAnchors);
}

void TextLabel::fields(FieldVisitor& f) {
    f.field("text", text);
    f.field("fontSize", fontSize);
    f.field("color", color);
    f.field("x", x);
    f.field("y", y);
    f.field("width", width);
    f.field("height", height);
    f.choice("anchor", anchor, kAnchors);
}

}  // namespace eb
