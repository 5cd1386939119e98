/*
 * Places the baby at a second fixed spot on entry; apart from the spot it works as TriggerArea1
 * does.
 */
#include "game/enemies/TriggerArea4.h"

#include "engine/core/Fields.h"
#include "game/enemies/AIfollow2.h"

namespace game {

void TriggerArea4::fields(eb::FieldVisitor& f) {
    f.ref("baby", baby, eb::Need::Required);
    f.field("trigger4Active", trigger4Active);
    f.ref("trigger1", trigger1, eb::Need::Required);
    f.ref("trigger2", trigger2, eb::Need::Required);
    f.ref("trigger3", trigger3, eb::Need::Required);
}

void TriggerArea4::triggerEnter(eb::Collider& other) {
    // The list names the areas to re-arm, so this one must not be in it.
    relocate<AIfollow2>(other, baby, trigger4Active, kSpot, {&trigger1, &trigger2, &trigger3});
}

}  // namespace game
