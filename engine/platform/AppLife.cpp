#include "engine/platform/AppLife.h"

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace eb {

void AppLife::enterBackground() {
    if (away_ || !pausesWhenAway) return;
    away_ = true;
    world_.input.cancelAll();
    if (openPauseMenu) openPauseMenu(world_);
    Audio& audio = world_.system<Audio>();
    soundWasPaused_ = audio.paused();  // the quit confirmation keeps its sound paused on return
    audio.setPaused(true);
    world_.log.info("app in the background: paused");
}

void AppLife::enterForeground() {
    if (!away_) return;
    away_ = false;
    world_.system<Audio>().setPaused(soundWasPaused_);
    // The minutes away come to the first frame as one stall, which the frame clock's catch-up
    // cap (Time::maxDeltaTime) cuts to an ordinary long frame; the pause menu holds scaled time.
    world_.log.info("app back in the foreground");
}

void AppLife::lowMemory() {
    // The libraries' entries are shared with the objects that use them and with the GPU's copies
    // keyed by them, so none is dropped while the app runs; what the system frees is ours to lose.
    world_.log.warning("low memory: nothing was dropped (every cached asset is in use or keyed by the renderer)");
}

}  // namespace eb
