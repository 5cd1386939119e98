#include "engine/core/ComponentTypes.h"
#include "game/GameComponents.h"
#include "game/player/CameraFollowExample.h"
#include "game/player/FPSControllerNEW.h"
#include "game/player/Footsteps.h"
#include "game/player/Joystick.h"
#include "game/player/SaveSensitivityData.h"
#include "game/player/SensitivitySlider.h"

namespace game {

// One line per class: types.add<Class>("Class");
void registerPlayerComponents() {
    auto& types = eb::ComponentTypes::global();
    types.add<Joystick>("Joystick");
    types.add<FPSControllerNEW>("FPSControllerNEW");
    types.add<CameraFollowExample>("CameraFollowExample");
    types.add<Footsteps>("Footsteps");
    types.add<SaveSensitivityData>("SaveSensitivityData");
    types.add<SensitivitySlider>("SensitivitySlider");
}

}  // namespace game
