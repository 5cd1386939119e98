#pragma once
// An enemy's breathing on its object's sound source: a slow loop, or a fast one while it chases.

#include "engine/audio/SoundClip.h"
#include "engine/core/Behaviour.h"

namespace eb {
class SoundSource;
}

namespace game {

class maniacBreath : public eb::Behaviour {
public:
    eb::SoundClipRef breathSlow;
    eb::SoundClipRef breathFast;

    void fields(eb::FieldVisitor& f) override;
    void sceneStart() override;  // the slow loop is put on, not started

    void maniacBreathSlow();
    void maniacBreathFast();
    void stopAudio() {}  // offered to the scene; does nothing

private:
    void playClip(const eb::SoundClipRef& clip);
    eb::SoundSource* source();  // null (logged once) without one
    bool reported = false;
};

}  // namespace game
