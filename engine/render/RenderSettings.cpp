/*
 * Resets the look by copying from a freshly built RenderSettings, which keeps the member
 * initialisers the one source of defaults.
 */
#include "engine/render/RenderSettings.h"

namespace eb {

void RenderSettings::restoreDefaults() {
    const RenderSettings defaults(world_);
    fog = defaults.fog;
    fogColor = defaults.fogColor;
    fogDensity = defaults.fogDensity;
    ambientColor = defaults.ambientColor;
    backgroundColor = defaults.backgroundColor;
}

}  // namespace eb
