#pragma once
// On an enemy's arm (a trigger volume, shown only while the enemy sees the player): each blow
// on a closed room door takes 20 of its health, with a sound at the arm. Five blows smash a
// full door. A blow that meets the player lands once: blowLanded is set, the limb's collider
// goes off at once, and the enemy's swing (Chaser) clears it for the next swing.

#include "engine/audio/SoundClip.h"
#include "engine/core/Behaviour.h"

namespace game {

class ManiacArmSmash : public eb::Behaviour {
public:
    static constexpr float kBlow = 20;

    eb::SoundClipRef smashSound;
    bool blowLanded = false;  // this swing has met the player

    void fields(eb::FieldVisitor& f) override;
    void triggerEnter(eb::Collider& other) override;
};

}  // namespace game
