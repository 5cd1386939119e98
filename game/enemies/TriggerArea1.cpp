/*
 * Moves the baby to this area's fixed spot on entry, through the relocate step the four areas
 * share.
 */
#include "game/enemies/TriggerArea1.h"

#include "engine/core/Fields.h"
#include "game/enemies/AIfollow2.h"

namespace game {

void TriggerArea1::fields(eb::FieldVisitor& f) {
    f.ref("baby", baby, eb::Need::Required);
    f.field("trigger1Active", trigger1Active);
    f.ref("trigger2", trigger2, eb::Need::Required);
    f.ref("trigger3", trigger3, eb::Need::Required);
    f.ref("trigger4", trigger4, eb::Need::Required);
}

void TriggerArea1::triggerEnter(eb::Collider& other) {
    // This area is left out of the list: it stays spent while the others re-arm.
    relocate<AIfollow2>(other, baby, trigger1Active, kSpot, {&trigger2, &trigger3, &trigger4});
}

}  // namespace game
