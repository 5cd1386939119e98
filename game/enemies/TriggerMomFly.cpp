/*
 * Activates the flying mother when an object tagged Player enters, then destroys its own object,
 * so the area works once.
 */
#include "game/enemies/TriggerMomFly.h"

#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"

namespace game {

void TriggerMomFly::fields(eb::FieldVisitor& f) { f.ref("momFly", momFly, eb::Need::Required); }

void TriggerMomFly::triggerEnter(eb::Collider& other) {
    if (other.object().tag != "Player") return;
    if (momFly) momFly->setActive(true);
    world().destroy(object());
}

}  // namespace game
