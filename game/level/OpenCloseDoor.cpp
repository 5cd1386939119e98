#include "game/level/OpenCloseDoor.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/audio/Audio.h"
#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/SoundField.h"
#include "game/level/enableDisableCarve.h"

namespace game {

void OpenCloseDoor::fields(eb::FieldVisitor& f) {
    DoorScript::fields(f);
    f.field("doorOpen", doorOpen);
    f.field("doorHealth", doorHealth);
    f.field("doorDead", doorDead);
    f.ref("doorStop", doorStop, eb::Need::Required);
    soundField(f, "doorDeadLjud", doorDeadLjud, *this);
    f.field("DoorMoving", DoorMoving);
}

void OpenCloseDoor::sceneStart() {
    DoorScript::sceneStart();
    doorHealth = kFullHealth;
}

void OpenCloseDoor::frame() {
    if (doorHealth <= 0 && !doorDead) smash();
    const Seen seen = track(doorOpen, "DoorOpenR", "DoorCloseR");
    if (seen.opened) moved(true);
    if (seen.closed) moved(false);
    if (doorDead) forgetMotion();
    else settle(doorOpen, {"DoorOpenR", "DoorCloseR"});
}

void OpenCloseDoor::moved(bool open) {
    DoorMoving = true;
    beginMotion();
    if (auto* carve = doorStop ? doorStop->get<enableDisableCarve>() : nullptr) carve->doorOpenCarve = open;
}

void OpenCloseDoor::smash() {
    doorDead = true;
    if (auto* player = clips()) player->play("DoorDead");
    object().tag = kUntagged;
    if (eb::Collider* own = doorCollider()) own->setEnabled(false);
    if (doorStop) doorStop->setActive(false);
    world().system<eb::Audio>().playAt(doorDeadLjud, transform().position());
}

void OpenCloseDoor::triggerEnter(eb::Collider& other) {
    eb::Collider* own = doorCollider();
    if (!own || &other == own) return;
    auto& physics = world().system<eb::PhysicsWorld>();
    if (!DoorMoving)
        physics.ignore(*own, other, false);
    else if (other.object().tag == "Player")
        physics.ignore(*own, other, true);
}

eb::Collider* OpenCloseDoor::doorCollider() const {
    for (eb::Collider* c : object().getAll<eb::Collider>())
        if (!c->isTrigger) return c;
    return nullptr;
}

}  // namespace game
