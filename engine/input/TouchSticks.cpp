/*
 * After input, drops empty stick handles first because the update loop dereferences the rest
 * unchecked.
 */
#include "engine/input/TouchSticks.h"

#include <algorithm>

namespace eb {

void TouchSticks::afterInput() {
    std::erase_if(sticks_, [](const Handle<TouchStick>& h) { return !h; });
    for (auto& stick : sticks_)
        if (stick->isActiveAndEnabled()) stick->update();
}

// Handles can empty between sweeps, so each is tested before use.
bool TouchSticks::anyShown() const {
    return std::any_of(sticks_.begin(), sticks_.end(), [](const Handle<TouchStick>& h) { return h && h->isActiveAndEnabled(); });
}

}  // namespace eb
