/*
 * Turns a picture's transform and inset into a pixel rectangle, tests points against it, and
 * exposes its settings, with the texture name checked before it is stored.
 */
#include "engine/gui/GuiTexture.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/AssetChecks.h"
#include "engine/core/Fields.h"

namespace eb {

Rect GuiTexture::screenRect() const {
    const auto& screen = world().screen;
    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    const glm::vec3 p = transform().position();
    const glm::vec3 s = transform().localScale();
    const float width = s.x * w, height = s.y * h;
    // Position 0.5 and scale 0.25 on an 800 wide screen: left edge 400 - 100 = 300, width 200,
    // before the inset.
    return {p.x * w - width * 0.5f + pixelInset.x, p.y * h - height * 0.5f + pixelInset.y,
            width + pixelInset.width, height + pixelInset.height};
}

bool GuiTexture::hitTest(glm::vec2 screenPoint) const {
    return isActiveAndEnabled() && screenRect().contains(screenPoint);
}

void GuiTexture::fields(FieldVisitor& f) {
    f.field("pixelInset", pixelInset);
    f.field("color", color);
    AssetField picture;
    picture.kind = "texture";
    picture.assign = [this](std::string_view name) {
        // An empty name skips the check, since it means a plain colour; a refused name leaves the
        // old texture in place.
        if (!name.empty() && !AssetChecks::global().exists("texture", world(), name)) return false;
        texture = std::string(name);
        return true;
    };
    picture.name = [this] { return texture; };
    f.asset("texture", std::move(picture));
}

}  // namespace eb
