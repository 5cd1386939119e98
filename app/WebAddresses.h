#pragma once
// The web addresses the main menu opens, by setting name. They are fixed here and never come
// from outside input.

#include "game/GameInfo.h"

namespace eb {
class World;
}

namespace app {

using game::kMoreGamesSetting;
using game::kWebSiteSetting;

void setWebAddresses(eb::World& world);

}  // namespace app
