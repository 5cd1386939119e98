#pragma once
// An enemy's cries on its object's sound source: one when a chase begins, and a second one.

#include "engine/audio/SoundClip.h"
#include "engine/core/Behaviour.h"

namespace eb {
class SoundSource;
}

namespace game {

class maniacScream : public eb::Behaviour {
public:
    eb::SoundClipRef seePlayerSound;  // a chase begins
    eb::SoundClipRef scream;          // offered to the scene

    void fields(eb::FieldVisitor& f) override;

    void maniacSeePlayer();
    void maniacScream1();

private:
    void playClip(const eb::SoundClipRef& clip);
    bool reported = false;
};

}  // namespace game
