#include "engine/core/ComponentTypes.h"
#include "game/GameComponents.h"
#include "game/player/FlashlightButton.h"
#include "game/player/pressMapButton.h"
#include "game/player/soundEffects.h"

namespace game {

// One line per class: types.add<Class>("Class");
void registerPlayerComponents() {
    auto& types = eb::ComponentTypes::global();
    types.add<FlashlightButton>("FlashlightButton");
    types.add<pressMapButton>("pressMapButton");
    types.add<soundEffects>("soundEffects");
}

}  // namespace game
