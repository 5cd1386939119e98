#pragma once
// The app's life on a phone: it may go to the background at any moment (at a desktop: the
// window loses focus or is minimised) and come back minutes later. Away, the game pauses as
// the options menu does (the game's hook opens it), the sound is paused, every touch held is
// cancelled and the session neither steps nor draws. Back, the sound is as it was before, the
// first step is no longer than the catch-up cap, and the pause menu waits for the player.

#include <functional>

#include "engine/core/WorldSystem.h"

namespace eb {

class AppLife : public WorldSystem {
public:
    using WorldSystem::WorldSystem;

    // The platform's events; a second one of a kind changes nothing.
    void enterBackground();
    void enterForeground();
    void lowMemory();  // drops the content nothing uses (it is read again), with one log line
    bool away() const { return away_; }

    // Settings
    bool pausesWhenAway = true;  // recordings and bots keep their own input and time: they run on
    std::function<void(World&)> openPauseMenu;  // the game's pause menu, as its button opens it

private:
    bool away_ = false;
    bool soundWasPaused_ = false;
};

}  // namespace eb
