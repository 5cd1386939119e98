/*
 * Passes the mother's table of clips, flags, distances and speeds to the Chaser base.
 */
#include "game/enemies/AIfollow.h"

#include "game/level/PlayerHealth.h"

namespace game {

namespace {

// chaseFlag is null, so the Chaser skips that write; huntingFlag alone follows whether her target
// is the player.
const Chaser::Variant kMother{
    .className = "AIfollow",
    .headClip = "ManiacHeadAnim",
    .huntingFlag = &PlayerHealth::momHuntingPlayer,
    .chaseFlag = nullptr,
    .waypointLog = "",
    .chaseStartLog = "Stop Follow False",
    .chaseEndLog = "Stop Follow True",
    .hitPlayerLog = "",
    .followLog = "FOLLOW PLAYER!!",
    .doorLogs = false,
    .followStoppingDistance = 1.8f,
    .followSpeed = 3.6f,
    .followWalkSpeed = 1.6f,
    .closeTurnStoppingDistance = 1.6f,
    .patrolSpeed = 2.0f,
};

}  // namespace

AIfollow::AIfollow() : Chaser(kMother) {}

}  // namespace game
