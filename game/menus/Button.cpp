#include "game/menus/Button.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/gui/GuiTexture.h"
#include "game/menus/ButtonTouch.h"

namespace game {

void Button::frame() {
    const auto* texture = object().get<eb::GuiTexture>();
    if (!texture) return;  // no picture, nothing to touch
    // A press may hide this very button; the remaining touches of the frame still count.
    for (int n = buttonReleases(*texture, world().input); n > 0; --n) pressed();
}

}  // namespace game
