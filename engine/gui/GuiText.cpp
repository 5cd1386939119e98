#include "engine/gui/GuiText.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace eb {

glm::vec2 GuiText::screenPoint() const {
    const auto& screen = world().screen;
    const glm::vec3 p = transform().position();
    return {p.x * static_cast<float>(screen.width) + pixelOffset.x, p.y * static_cast<float>(screen.height) + pixelOffset.y};
}

}  // namespace eb
