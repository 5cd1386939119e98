/*
 * Shows the sign through TextInactivate when the player enters, then destroys its own object so
 * the reminder comes only once; other colliders leave it armed.
 */
#include "game/player/ShouldHaveAMapTrigger.h"

#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/menus/TextInactivate.h"

namespace game {

void ShouldHaveAMapTrigger::fields(eb::FieldVisitor& f) { f.ref("text", text, eb::Need::Required); }

void ShouldHaveAMapTrigger::triggerEnter(eb::Collider& other) {
    if (other.object().tag != "Player") return;
    TextInactivate::show(text.get());
    world().destroy(object());
}

}  // namespace game
