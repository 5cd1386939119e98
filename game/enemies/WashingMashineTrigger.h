#pragma once
// The washing machine: each time the player walks in front of it, a head shows behind the
// hatch's glass with its sound and the jolt of the hatch's ScareFlash, if it has one. Nothing
// sets seeHead, so the scare comes on every entry.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

namespace game {

class WashingMashineTrigger : public eb::Behaviour {
public:
    eb::Handle<eb::MeshRenderer> Lucka;  // the hatch
    std::string luckaHead;               // the hatch's picture with the head
    std::string luckaNoHead;             // the hatch's picture without it (the scene's start)
    eb::Handle<eb::SceneObject> soundEffectsHolder;  // carries soundEffects
    bool seeHead = false;                // while set, walking in does nothing

    void fields(eb::FieldVisitor& f) override;
    void triggerEnter(eb::Collider& other) override;
};

}  // namespace game
