#pragma once
// Resets of the engine's global time scale and sound after scene loads. The game-over fade
// slows time and lowers the volume, and the quit confirmation pauses sound; these put them back.
//   LevelLoad     after a load of the scene with build index 0: time 1, sound unpaused, volume 1
//   PlayVideoAds  after every load: time 1, volume 1
//   LoadVideos    when its scene begins: volume 1, sound unpaused

#include "engine/core/Behaviour.h"

namespace game {

class LevelLoad : public eb::Behaviour {
public:
    void created() override;
};

class PlayVideoAds : public eb::Behaviour {
public:
    void created() override;
};

class LoadVideos : public eb::Behaviour {
public:
    void sceneStart() override;
};

}  // namespace game
