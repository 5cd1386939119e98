#include "engine/gui/GuiTexture.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace eb {

Rect GuiTexture::screenRect() const {
    const auto& screen = world().screen;
    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    const glm::vec3 p = transform().position();
    const glm::vec3 s = transform().localScale();
    const float width = s.x * w, height = s.y * h;
    return {p.x * w - width * 0.5f + pixelInset.x, p.y * h - height * 0.5f + pixelInset.y,
            width + pixelInset.width, height + pixelInset.height};
}

bool GuiTexture::hitTest(glm::vec2 screenPoint) const {
    return isActiveAndEnabled() && screenRect().contains(screenPoint);
}

}  // namespace eb
