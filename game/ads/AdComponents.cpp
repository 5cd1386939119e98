#include "engine/core/ComponentTypes.h"
#include "game/GameComponents.h"
#include "game/ads/ADEvent.h"
#include "game/ads/AdShow.h"

namespace game {

void registerAdComponents() {
    auto& types = eb::ComponentTypes::global();
    types.add<ADEvent>("ADEvent");
    types.add<AdShow>("AdShow");
    types.add<AdShowIcon>("AdShowIcon");
}

}  // namespace game
