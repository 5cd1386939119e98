#include "game/menus/Loading.h"

#include <string>

#include "engine/core/World.h"
#include "game/GameInfo.h"
#include "game/ads/AD.h"
#include "game/ads/AdvertisingSystem.h"

namespace game {

void Loading::sceneStart() {
    // The host reads corner, then offsets from it: "right_top_50_20".
    const std::string where = std::string("right") + "_" + "top" + "_" + std::to_string(50) + "_" + std::to_string(20);
    AdvertisingSystem::Control(AD::iconNative, where);
    world().scenes.load(kMenuScene);
}

}  // namespace game
