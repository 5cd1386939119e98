/*
 * Runs both leaves of the inner door through one doorOpen flag, pair by pair, so an opening or
 * closing seen on either pair starts the motion.
 */
#include "game/level/OpenCloseDoorV.h"

#include <utility>

namespace game {

void OpenCloseDoorV::frame() {
    smashAtZeroHealth();
    for (const auto& [open, close] : {std::pair{"InnerDoorHOpen", "InnerDoorHClose"}, std::pair{"InnerDoorVOpen", "InnerDoorVClose"}}) {
        const Seen seen = track(doorOpen, open, close);
        if (seen.opened || seen.closed) beginMotion();
    }
    if (doorDead) forgetMotion();
    else settle(doorOpen, {"InnerDoorHOpen", "InnerDoorHClose", "InnerDoorVOpen", "InnerDoorVClose"});
}

}  // namespace game
