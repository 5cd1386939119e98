#include "engine/core/ComponentTypes.h"
#include "game/GameComponents.h"
#include "game/ads/AdAndroidMessage.h"

namespace game {

// One line per class: types.add<Class>("Class");
void registerAdComponents() {
    auto& types = eb::ComponentTypes::global();
    // The receiver has no scene-set fields: its values come from the host.
    types.add<AdAndroidMessage>("AdAndroidMessage");
}

}  // namespace game
