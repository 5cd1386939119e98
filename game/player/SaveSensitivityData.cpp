#include "game/player/SaveSensitivityData.h"

#include "engine/core/SceneObject.h"

namespace game {

void SaveSensitivityData::created() { object().surviveLoads(); }

}  // namespace game
