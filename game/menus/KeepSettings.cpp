#include "game/menus/KeepSettings.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/UserSettings.h"
#include "game/player/SaveSensitivityData.h"

namespace game {

void KeepSettings::created() {
    object().surviveLoads();
    const float kept = world().system<eb::UserSettings>().values.lookSensitivity;
    // Only before the slider has been on screen in this run: its value rules after that.
    if (kept >= eb::SettingsValues::kMinSensitivity && SaveSensitivityData::sliderValue < eb::SettingsValues::kMinSensitivity)
        SaveSensitivityData::sliderValue = kept;
}

void KeepSettings::frame() {
    if (SaveSensitivityData::sliderValue >= eb::SettingsValues::kMinSensitivity)
        world().system<eb::UserSettings>().values.lookSensitivity = SaveSensitivityData::sliderValue;
}

}  // namespace game
