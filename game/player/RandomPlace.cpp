/*
 * Activates one of the subclass's three places at scene start and leaves the other two as they
 * were.
 */
#include "game/player/RandomPlace.h"

#include "engine/core/World.h"

namespace game {

void RandomPlace::sceneStart() {
    // The upper bound is exclusive: a draw of 3 gives index 2, the last place.
    number = world().random.range(1, 4);
    eb::Handle<eb::SceneObject>& place = *places()[static_cast<std::size_t>(number - 1)];
    if (place) place->setActive(true);
}

}  // namespace game
