#pragma once
// A one-shot scare: when the player walks in, the flying mother comes up and the trigger
// removes itself.

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace game {

class TriggerMomFly : public eb::Behaviour {
public:
    eb::Handle<eb::SceneObject> momFly;  // the flying mother to show

    void fields(eb::FieldVisitor& f) override;
    void triggerEnter(eb::Collider& other) override;
};

}  // namespace game
