#include "engine/core/ComponentTypes.h"
#include "game/GameComponents.h"
#include "game/enemies/TriggerBigHead.h"
#include "game/enemies/TriggerMomFly.h"
#include "game/enemies/WashingMashineTrigger.h"
#include "game/enemies/selfDestructMomFly.h"

namespace game {

// One line per class: types.add<Class>("Class");
void registerEnemyComponents() {
    auto& types = eb::ComponentTypes::global();
    types.add<TriggerBigHead>("TriggerBigHead");
    types.add<TriggerMomFly>("TriggerMomFly");
    types.add<WashingMashineTrigger>("WashingMashineTrigger");
    types.add<selfDestructMomFly>("selfDestructMomFly");
}

}  // namespace game
