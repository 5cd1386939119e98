#pragma once
// Pauses and resumes every sound of the game at once; sources go on from where they stopped.

#include "engine/core/Behaviour.h"

namespace game {

class StopAllSound : public eb::Behaviour {
public:
    void stopSounds();
    void startSounds();
};

// When its scene begins: normal time, full volume.
class backToMenu : public eb::Behaviour {
public:
    void sceneStart() override;
};

}  // namespace game
