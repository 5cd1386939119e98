#include "engine/core/ComponentTypes.h"
#include "game/GameComponents.h"
#include "game/enemies/FadeHuntMusic.h"
#include "game/enemies/NPCMovement.h"
#include "game/enemies/PlayMusic.h"
#include "game/enemies/maniacBreath.h"
#include "game/enemies/maniacScream.h"

namespace game {

// One line per class: types.add<Class>("Class");
void registerEnemyComponents() {
    [[maybe_unused]] auto& types = eb::ComponentTypes::global();
    types.add<FadeHuntMusic>("FadeHuntMusic");
    types.add<NPCMovement>("NPCMovement");
    types.add<PlayMusic>("PlayMusic");
    types.add<maniacBreath>("maniacBreath");
    types.add<maniacScream>("maniacScream");
}

}  // namespace game
