#pragma once
// Buzzes the player feels: a short one for a hit or a bite, a long one at death. On a phone the
// host vibrates ("Vibrate", the length in milliseconds as its text); at a desktop every open
// game controller rumbles. The player's "vibration" setting switches both off.
//
//   world.system<eb::Haptics>().vibrate(eb::Haptics::kHitMillis);

#include <functional>

#include "engine/core/WorldSystem.h"

namespace eb {

class Haptics : public WorldSystem {
public:
    using WorldSystem::WorldSystem;

    static constexpr int kHitMillis = 80;
    static constexpr int kDeathMillis = 600;
    static constexpr int kMaxMillis = 5000;  // longer asks are cut to this
    static constexpr const char* kHostCommand = "Vibrate";

    // strength in [0, 1]; the host's vibrator has one strength, a controller's motors many.
    void vibrate(int milliseconds, float strength = 1);
    int count() const { return count_; }  // buzzes given since the world began

    // Settings
    std::function<void(int milliseconds, float strength)> rumble;  // the desktop's controllers

private:
    int count_ = 0;
};

}  // namespace eb
