#pragma once
// Shows one book at one of three prepared places, drawn once when the level starts, so the
// book lies somewhere else in each game.

#include "game/player/RandomPlace.h"

namespace game {

class RandomBookPlace : public RandomPlace {
public:
    eb::Handle<eb::SceneObject> bookPlace1, bookPlace2, bookPlace3;  // inactive copies of one book

    void fields(eb::FieldVisitor& f) override;

protected:
    std::array<eb::Handle<eb::SceneObject>*, 3> places() override { return {&bookPlace1, &bookPlace2, &bookPlace3}; }
};

}  // namespace game
