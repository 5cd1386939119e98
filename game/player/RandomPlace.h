#pragma once
// Shows one thing at one of three prepared places, drawn once when the level starts, so it
// lies somewhere else in each game. The places are the subclass's own named fields.

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace game {

class RandomPlace : public eb::Behaviour {
public:
    int number = 0;  // the place drawn, 1 to 3

    void sceneStart() override;

protected:
    virtual std::array<eb::Handle<eb::SceneObject>*, 3> places() = 0;  // inactive copies of one thing
};

}  // namespace game
