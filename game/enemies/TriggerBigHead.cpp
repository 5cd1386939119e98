/*
 * Shows the hidden head, plays its sound and removes the trigger's own object, all in one entry by
 * the player.
 */
#include "game/enemies/TriggerBigHead.h"

#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/player/soundEffects.h"

namespace game {

void TriggerBigHead::fields(eb::FieldVisitor& f) {
    f.ref("bigHead", bigHead, eb::Need::Required);
    f.ref("soundHolder", soundHolder, eb::Need::Required);
}

void TriggerBigHead::triggerEnter(eb::Collider& other) {
    if (other.object().tag != "Player") return;
    if (bigHead) bigHead->setActive(true);
    if (auto* bank = eb::componentOn<soundEffects>(soundHolder)) bank->bigHead();
    // The trigger goes even if the head or the sound bank is missing.
    world().destroy(object());
}

}  // namespace game
