/*
 * Keeps one holder across scene loads: the first claims Instance, and a later one destroys itself.
 */
#include "game/player/SaveSensitivityData.h"

#include "engine/core/World.h"

namespace game {

void SaveSensitivityData::created() {
    SaveSensitivityData* live = Instance.get();
    // A holder already due for destruction does not count, so the newcomer takes over.
    if (live && live != this && !live->destroyRequested()) {
        world().destroy(object());
        return;
    }
    Instance = this;
    object().surviveLoads();
}

}  // namespace game
