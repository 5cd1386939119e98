/*
 * Binds the three key places to their scene field names; the inherited sceneStart activates one
 * through places().
 */
#include "game/player/RandomKeyPlace.h"

#include "engine/core/Fields.h"

namespace game {

void RandomKeyPlace::fields(eb::FieldVisitor& f) {
    f.ref("keyPlace1", keyPlace1, eb::Need::Required);
    f.ref("keyPlace2", keyPlace2, eb::Need::Required);
    f.ref("keyPlace3", keyPlace3, eb::Need::Required);
    f.field("number", number);
}

}  // namespace game
