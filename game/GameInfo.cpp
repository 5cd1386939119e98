#include "game/GameInfo.h"

namespace game {

const char* version() { return "0.1"; }

}  // namespace game
