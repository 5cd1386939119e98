/*
 * The first instance survives scene loads; a later one destroys its own object and leaves instance
 * unchanged.
 */
#include "game/menus/ControllerVideo.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace game {

void ControllerVideo::created() {
    if (instance && instance.get() != this) {
        world().destroy(object());
        return;
    }
    instance = this;
    object().surviveLoads();
}

}  // namespace game
