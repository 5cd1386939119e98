/*
 * Adds health and a one-time smash to DoorScript. Deriving doors call smashAtZeroHealth(), which
 * does nothing while doorHealth is above zero and, once doorDead is set, nothing after the smash.
 */
#include "game/level/BreakableDoor.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/audio/Audio.h"
#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/SoundField.h"

namespace game {

void BreakableDoor::fields(eb::FieldVisitor& f) {
    DoorScript::fields(f);
    f.field("doorOpen", doorOpen);
    f.field("doorHealth", doorHealth);
    f.field("doorDead", doorDead);
    f.ref("doorStop", doorStop, eb::Need::Required);
    soundField(f, "doorDeadLjud", doorDeadLjud, *this);
}

void BreakableDoor::sceneStart() {
    DoorScript::sceneStart();
    // Overwrites any value loaded through fields(), so a stored health does not last past the
    // start.
    doorHealth = kFullHealth;
}

void BreakableDoor::smashAtZeroHealth() {
    if (doorHealth > 0 || doorDead) return;
    doorDead = true;
    if (auto* player = clips()) player->play(smashClip_);
    object().tag = kUntagged;
    // Only the solid collider is switched off; a trigger on the door stays enabled.
    if (eb::Collider* own = doorCollider()) own->setEnabled(false);
    if (doorStop) doorStop->setActive(false);
    world().system<eb::Audio>().playAt(doorDeadLjud, transform().position());
}

eb::Collider* BreakableDoor::doorCollider() const {
    for (eb::Collider* c : object().getAll<eb::Collider>())
        if (!c->isTrigger) return c;
    return nullptr;
}

}  // namespace game
