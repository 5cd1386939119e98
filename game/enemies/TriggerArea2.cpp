/*
 * Sends the mother to this area's fixed spot on entry, using the relocate step shared with the
 * other areas.
 */
#include "game/enemies/TriggerArea2.h"

#include "engine/core/Fields.h"
#include "game/enemies/AIfollow.h"

namespace game {

void TriggerArea2::fields(eb::FieldVisitor& f) {
    f.ref("mom", mom, eb::Need::Required);
    f.field("trigger2Active", trigger2Active);
    f.ref("trigger1", trigger1, eb::Need::Required);
    f.ref("trigger3", trigger3, eb::Need::Required);
    f.ref("trigger4", trigger4, eb::Need::Required);
}

void TriggerArea2::triggerEnter(eb::Collider& other) {
    // Only the other three areas are listed, so firing here does not re-arm this one.
    relocate<AIfollow>(other, mom, trigger2Active, kSpot, {&trigger1, &trigger3, &trigger4});
}

}  // namespace game
