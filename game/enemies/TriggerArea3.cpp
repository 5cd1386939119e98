/*
 * Places the mother at a second fixed spot on entry; apart from the spot it works as TriggerArea2
 * does.
 */
#include "game/enemies/TriggerArea3.h"

#include "engine/core/Fields.h"
#include "game/enemies/AIfollow.h"

namespace game {

void TriggerArea3::fields(eb::FieldVisitor& f) {
    f.ref("mom", mom, eb::Need::Required);
    f.field("trigger3Active", trigger3Active);
    f.ref("trigger1", trigger1, eb::Need::Required);
    f.ref("trigger2", trigger2, eb::Need::Required);
    f.ref("trigger4", trigger4, eb::Need::Required);
}

void TriggerArea3::triggerEnter(eb::Collider& other) {
    // The flag marks this area as spent; rearm() clears it once another area fires.
    relocate<AIfollow>(other, mom, trigger3Active, kSpot, {&trigger1, &trigger2, &trigger4});
}

}  // namespace game
