#pragma once
// The baby: patrols the waypoints, chases the player on sight and bites (tagged "babyBite").
// All of the logic is the Chaser's; this holds its numbers and lines. Its chase also raises
// the player's momHuntingPlayer at the start and lowers it at the end, and the player's health
// reads its velmoraActive switch.

#include "game/enemies/Chaser.h"

namespace game {

class AIfollow2 : public Chaser {
public:
    AIfollow2();
};

}  // namespace game
