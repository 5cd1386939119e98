#pragma once
// Shows one book at one of three prepared places, drawn once when the level starts, so the
// book lies somewhere else in each game.

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace game {

class RandomBookPlace : public eb::Behaviour {
public:
    eb::Handle<eb::SceneObject> bookPlace1, bookPlace2, bookPlace3;  // inactive copies of one book
    int number = 0;  // the place drawn, 1 to 3

    void fields(eb::FieldVisitor& f) override;
    void sceneStart() override;
};

}  // namespace game
