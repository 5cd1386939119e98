#pragma once
// A plain fader on its object's sound source: the level music and Velmora's stare scream. It
// starts its source with the scene; callers move the volume one frame's step per call.

#include "engine/audio/SoundClip.h"
#include "engine/core/Behaviour.h"

namespace eb {
class SoundSource;
}

namespace game {

class PlayMusic : public eb::Behaviour {
public:
    static constexpr float kFadeRate = 0.2f;  // volume per second

    // Kept for the scene; the source's own clip and volume are what play.
    eb::SoundClipRef screenSound;
    float volume = 0;
    bool fading = false;

    void fields(eb::FieldVisitor& f) override;
    void sceneStart() override;

    void fadeUp();     // volume + 0.2 x frame time
    void fadeDown();   // volume - 0.2 x frame time
    void stopAudio();

private:
    eb::SoundSource* source();  // null (logged once) without one
    bool reported = false;
};

}  // namespace game
