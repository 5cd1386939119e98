#include "game/level/OpenCloseDoorV.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/audio/Audio.h"
#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/SoundField.h"

namespace game {

void OpenCloseDoorV::fields(eb::FieldVisitor& f) {
    DoorScript::fields(f);
    f.field("doorOpen", doorOpen);
    f.field("doorHealth", doorHealth);
    f.field("doorDead", doorDead);
    f.ref("doorStop", doorStop, eb::Need::Required);
    soundField(f, "doorDeadLjud", doorDeadLjud, *this);
}

void OpenCloseDoorV::sceneStart() {
    DoorScript::sceneStart();
    doorHealth = kFullHealth;
}

void OpenCloseDoorV::frame() {
    if (doorHealth <= 0 && !doorDead) smash();
    for (const auto& [open, close] : {std::pair{"InnerDoorHOpen", "InnerDoorHClose"}, std::pair{"InnerDoorVOpen", "InnerDoorVClose"}}) {
        const Seen seen = track(doorOpen, open, close);
        if (seen.opened || seen.closed) beginMotion();
    }
    if (doorDead) forgetMotion();
    else settle(doorOpen, {"InnerDoorHOpen", "InnerDoorHClose", "InnerDoorVOpen", "InnerDoorVClose"});
}

void OpenCloseDoorV::smash() {
    doorDead = true;
    if (auto* player = clips()) player->play("InnerDoorVSmash");
    object().tag = kUntagged;
    for (eb::Collider* c : object().getAll<eb::Collider>())
        if (!c->isTrigger) {
            c->setEnabled(false);
            break;
        }
    if (doorStop) doorStop->setActive(false);
    world().system<eb::Audio>().playAt(doorDeadLjud, transform().position());
}

}  // namespace game
