#pragma once
// The touch test every on-screen button uses: each touch lifted this frame inside the button's
// texture (by the texture's own hit test) counts once; the walk does not stop at the first hit.
// A touch that began on the button and was lifted elsewhere does not count.

#include "engine/gui/GuiTexture.h"
#include "engine/input/Input.h"

namespace game {

// How many touches were lifted inside button this frame; run the button's action that often.
inline int buttonReleases(const eb::GuiTexture& button, const eb::Input& input) {
    int count = 0;
    for (const eb::Touch& touch : input.touches())
        if (touch.phase == eb::TouchPhase::Ended && button.hitTest(touch.position)) ++count;
    return count;
}

}  // namespace game
