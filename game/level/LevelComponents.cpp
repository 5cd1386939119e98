#include "engine/core/ComponentTypes.h"
#include "game/GameComponents.h"
#include "game/level/BetweenScenesValues.h"
#include "game/level/PlayerHealth.h"
#include "game/level/WhenScenStarts.h"

namespace game {

// One line per class: types.add<Class>("Class");
void registerLevelComponents() {
    [[maybe_unused]] auto& types = eb::ComponentTypes::global();
    types.add<BetweenScenesValues>("BetweenScenesValues");
    types.add<PlayerHealth>("PlayerHealth");
    types.add<WhenScenStarts>("WhenScenStarts");
}

}  // namespace game
