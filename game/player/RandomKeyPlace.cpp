#include "game/player/RandomKeyPlace.h"

#include "engine/core/Fields.h"
#include "engine/core/World.h"

namespace game {

void RandomKeyPlace::fields(eb::FieldVisitor& f) {
    f.ref("keyPlace1", keyPlace1, eb::Need::Required);
    f.ref("keyPlace2", keyPlace2, eb::Need::Required);
    f.ref("keyPlace3", keyPlace3, eb::Need::Required);
    f.field("number", number);
}

void RandomKeyPlace::sceneStart() {
    number = world().random.range(1, 4);
    eb::Handle<eb::SceneObject>& place = number == 1 ? keyPlace1 : number == 2 ? keyPlace2 : keyPlace3;
    if (place) place->setActive(true);
}

}  // namespace game
