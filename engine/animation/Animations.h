#pragma once
// Samples every shown clip player once a frame, after the frame callbacks and timed calls,
// in scaled time (a time scale of 0 freezes every pose).

#include <vector>

#include "engine/core/WorldSystem.h"

namespace eb {

class ClipPlayer;

class Animations : public WorldSystem {
public:
    SystemPhase phase() const override { return SystemPhase::Animation; }
    using WorldSystem::WorldSystem;

    void afterFrame(float dt) override;

    // Engine use: clip players join and leave as they are added and destroyed.
    void add(ClipPlayer& player);
    void remove(ClipPlayer& player);
    std::size_t playerCount() const { return players_.size(); }

private:
    std::vector<ClipPlayer*> players_;
};

}  // namespace eb
