#pragma once
// Moves every shown movie player on by the frame's scaled time, after the frame callbacks.

#include <vector>

#include "engine/core/WorldSystem.h"

namespace eb {

class MoviePlayer;

class Videos : public WorldSystem {
public:
    SystemPhase phase() const override { return SystemPhase::Video; }
    using WorldSystem::WorldSystem;

    void afterFrame(float dt) override;

    // Engine use
    void add(MoviePlayer& player);
    void remove(MoviePlayer& player);

private:
    std::vector<MoviePlayer*> players_;
};

}  // namespace eb
