/*
 * Binds the three book places to their scene field names; the inherited sceneStart draws among
 * them through places().
 */
#include "game/player/RandomBookPlace.h"

#include "engine/core/Fields.h"

namespace game {

void RandomBookPlace::fields(eb::FieldVisitor& f) {
    f.ref("bookPlace1", bookPlace1, eb::Need::Required);
    f.ref("bookPlace2", bookPlace2, eb::Need::Required);
    f.ref("bookPlace3", bookPlace3, eb::Need::Required);
    f.field("number", number);
}

}  // namespace game
