/*
 * Keeps the list of clip players that have joined and, after each frame, samples those that are
 * active and enabled, in joining order.
 */
#include "engine/animation/Animations.h"

#include <algorithm>

#include "engine/animation/ClipPlayer.h"

namespace eb {

void Animations::afterFrame(float dt) {
    for (ClipPlayer* player : players_)
        if (player->isActiveAndEnabled()) player->sample(dt);
}

void Animations::add(ClipPlayer& player) {
    if (std::find(players_.begin(), players_.end(), &player) == players_.end()) players_.push_back(&player);
}

void Animations::remove(ClipPlayer& player) { std::erase(players_, &player); }

}  // namespace eb
