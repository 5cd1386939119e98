#pragma once
// The reminder for a player who walks past the map: the first time he walks in, a sign comes
// up and slides away, and the area removes itself. Taking the map hides the area first.

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace game {

class ShouldHaveAMapTrigger : public eb::Behaviour {
public:
    eb::Handle<eb::SceneObject> text;  // the sign, with its TextInactivate

    void fields(eb::FieldVisitor& f) override;
    void triggerEnter(eb::Collider& other) override;
};

}  // namespace game
