/*
 * Logs which area's object lacks what, on behalf of the relocate() template in the header.
 */
#include "game/enemies/RelocationTrigger.h"

#include <string>

#include "engine/core/World.h"

namespace game {

void RelocationTrigger::reportMissing(const char* what) const {
    world().log.error(std::string("relocation trigger on '") + object().name + "' has no " + what);
}

}  // namespace game
