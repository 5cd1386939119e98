#pragma once
// Shows one key at one of three prepared places, drawn once when the level starts, so the
// key lies somewhere else in each game.

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace game {

class RandomKeyPlace : public eb::Behaviour {
public:
    eb::Handle<eb::SceneObject> keyPlace1, keyPlace2, keyPlace3;  // inactive copies of one key
    int number = 0;  // the place drawn, 1 to 3

    void fields(eb::FieldVisitor& f) override;
    void sceneStart() override;
};

}  // namespace game
