/*
 * Puts global time and sound back to normal, either from scene-load callbacks registered at
 * creation or directly at scene start.
 */
#include "game/menus/SceneResets.h"

#include "engine/audio/Audio.h"
#include "engine/core/World.h"

namespace game {

void LevelLoad::created() {
    // The callback captures this as a raw pointer, so it must not run after the behaviour is
    // destroyed.
    world().scenes.onLoaded(
        [this](int buildIndex) {
            if (buildIndex != 0) return;
            world().time.timeScale = 1;
            world().system<eb::Audio>().setPaused(false);
            world().system<eb::Audio>().setListenerVolume(1);
        },
        this);
}

void PlayVideoAds::created() {
    world().scenes.onLoaded(
        [this](int /*buildIndex*/) {
            world().time.timeScale = 1;
            world().system<eb::Audio>().setListenerVolume(1);
        },
        this);
}

void LoadVideos::sceneStart() {
    world().system<eb::Audio>().setListenerVolume(1);
    world().system<eb::Audio>().setPaused(false);
}

}  // namespace game
