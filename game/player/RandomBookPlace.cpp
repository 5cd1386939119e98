#include "game/player/RandomBookPlace.h"

#include "engine/core/Fields.h"
#include "engine/core/World.h"

namespace game {

void RandomBookPlace::fields(eb::FieldVisitor& f) {
    f.ref("bookPlace1", bookPlace1, eb::Need::Required);
    f.ref("bookPlace2", bookPlace2, eb::Need::Required);
    f.ref("bookPlace3", bookPlace3, eb::Need::Required);
    f.field("number", number);
}

void RandomBookPlace::sceneStart() {
    number = world().random.range(1, 4);
    eb::Handle<eb::SceneObject>& place = number == 1 ? bookPlace1 : number == 2 ? bookPlace2 : bookPlace3;
    if (place) place->setActive(true);
}

}  // namespace game
