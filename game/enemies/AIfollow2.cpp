/*
 * Passes the baby's table of clips, flags, distances and speeds to the Chaser base.
 */
#include "game/enemies/AIfollow2.h"

#include "game/level/PlayerHealth.h"

namespace game {

namespace {

// huntingFlag is rewritten each frame from the current target, while chaseFlag changes only when a
// chase starts or ends.
const Chaser::Variant kBaby{
    .className = "AIfollow2",
    .headClip = "ManiacBabyHeadAnim",
    .huntingFlag = &PlayerHealth::babyHuntingPlayer,
    .chaseFlag = &PlayerHealth::momHuntingPlayer,
    .waypointLog = "15",
    .chaseStartLog = "",
    .chaseEndLog = "",
    .hitPlayerLog = "Hit Player",
    .followLog = "",
    .doorLogs = true,
    .followStoppingDistance = 1.5f,
    .followSpeed = 3.7f,
    .followWalkSpeed = 2.0f,
    .closeTurnStoppingDistance = 1.3f,
    .patrolSpeed = 2.5f,
};

}  // namespace

AIfollow2::AIfollow2() : Chaser(kBaby) {}

}  // namespace game
