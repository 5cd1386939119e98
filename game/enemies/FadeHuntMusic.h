#pragma once
// The hunting music on its object's sound source: fadeUp() wants it and raises it, fadeDown()
// lowers it and gives it up near silence; the frame starts or stops the source to match.

#include "engine/audio/SoundClip.h"
#include "engine/core/Behaviour.h"

namespace eb {
class SoundSource;
}

namespace game {

class FadeHuntMusic : public eb::Behaviour {
public:
    static constexpr float kFadeRate = 0.2f;     // volume per second
    static constexpr float kSilentBelow = 0.05f;  // a fade-down under this gives the music up

    bool playMusic = false;  // the music is wanted
    bool musicOn = false;    // the source plays
    // Kept for the scene; the source's own clip and volume are what play.
    eb::SoundClipRef huntingMusic;
    float volume = 0;
    bool fading = false;

    void fields(eb::FieldVisitor& f) override;
    void frame() override;

    void fadeUp();
    void fadeDown();
    void stopAudio();

private:
    eb::SoundSource* source();  // null (logged once) without one
    bool reported = false;
};

}  // namespace game
