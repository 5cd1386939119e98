/*
 * Pause and listener volume are separate settings: backToMenu restores time and volume but does
 * not lift a pause.
 */
#include "game/menus/StopAllSound.h"

#include "engine/audio/Audio.h"
#include "engine/core/World.h"

namespace game {

void StopAllSound::stopSounds() { world().system<eb::Audio>().setPaused(true); }

void StopAllSound::startSounds() { world().system<eb::Audio>().setPaused(false); }

void backToMenu::sceneStart() {
    world().time.timeScale = 1;
    world().system<eb::Audio>().setListenerVolume(1);
}

}  // namespace game
