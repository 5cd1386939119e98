#include "engine/platform/AppLife.h"

#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/MeshLibrary.h"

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
    // What a library read from a file and nothing holds now (the scenes before this one) can be
    // read again; the rest is in use, and the GPU's copies of dropped meshes go with them.
    const int meshes = world_.system<MeshLibrary>().dropUnused();
    const int sounds = world_.system<SoundLibrary>().dropUnused();
    world_.log.warning("low memory: dropped " + std::to_string(meshes) + " meshes and " + std::to_string(sounds) +
                       " sounds that nothing uses; they are read again when needed");
}

}  // namespace eb
