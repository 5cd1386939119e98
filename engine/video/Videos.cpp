#include "engine/video/Videos.h"

#include <algorithm>

#include "engine/core/Handle.h"
#include "engine/video/MoviePlayer.h"

namespace eb {

void Videos::afterFrame(float dt) {
    // An end-reached handler may hide, destroy or add players: walk a list of handles.
    std::vector<Handle<MoviePlayer>> now(players_.begin(), players_.end());
    for (const auto& player : now)
        if (player && player->isActiveAndEnabled()) player->advance(dt);
}

void Videos::add(MoviePlayer& player) {
    if (std::find(players_.begin(), players_.end(), &player) == players_.end()) players_.push_back(&player);
}

void Videos::remove(MoviePlayer& player) { std::erase(players_, &player); }

}  // namespace eb
