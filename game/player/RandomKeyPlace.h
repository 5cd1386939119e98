#pragma once
// Shows one key at one of three prepared places, drawn once when the level starts, so the
// key lies somewhere else in each game.

#include "game/player/RandomPlace.h"

namespace game {

class RandomKeyPlace : public RandomPlace {
public:
    eb::Handle<eb::SceneObject> keyPlace1, keyPlace2, keyPlace3;  // inactive copies of one key

    void fields(eb::FieldVisitor& f) override;

protected:
    std::array<eb::Handle<eb::SceneObject>*, 3> places() override { return {&keyPlace1, &keyPlace2, &keyPlace3}; }
};

}  // namespace game
