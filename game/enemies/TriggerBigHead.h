#pragma once
// A one-shot scare: when the player walks in, the giant head comes up with its sound and the
// trigger removes itself.

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace game {

class TriggerBigHead : public eb::Behaviour {
public:
    eb::Handle<eb::SceneObject> bigHead;      // the head to show
    eb::Handle<eb::SceneObject> soundHolder;  // carries soundEffects

    void fields(eb::FieldVisitor& f) override;
    void triggerEnter(eb::Collider& other) override;
};

}  // namespace game
