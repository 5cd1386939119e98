/*
 * Turns what an enemy's arm touches into a blow, chosen by the other object's tag. The player ends
 * the arm's reach for this swing, a closed room door loses health with a sound, and any other tag
 * does nothing.
 */
#include "game/level/ManiacArmSmash.h"

#include "engine/audio/Audio.h"
#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/SoundField.h"
#include "game/level/OpenCloseDoor.h"

namespace game {

void ManiacArmSmash::fields(eb::FieldVisitor& f) { soundField(f, "smashSound", smashSound, *this); }

void ManiacArmSmash::triggerEnter(eb::Collider& other) {
    eb::SceneObject& door = other.object();
    if (door.tag == "Player") {
        // Leaving and meeting him again in the same swing (a sway, a step) is no new blow.
        blowLanded = true;
        if (auto* reach = object().get<eb::Collider>()) reach->setEnabled(false);
        return;
    }
    // An open door carries doorRopen instead, so the arm passes it without a blow.
    if (door.tag != "doorRclosed") return;
    auto* state = door.get<OpenCloseDoor>();
    if (!state) {
        world().log.error("\"" + door.name + "\" is tagged doorRclosed but has no OpenCloseDoor; the blow of \"" +
                          object().name + "\" does nothing");
        return;
    }
    state->doorHealth -= kBlow;
    world().system<eb::Audio>().playAt(smashSound, transform().position());
}

}  // namespace game
