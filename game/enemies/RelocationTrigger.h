#pragma once
// What the four relocation areas (TriggerArea1..4) share. When the player walks into an armed
// area, its enemy is put at the area's fixed spot unless the enemy sees him right then; either
// way the area is spent and the other three are armed again, so one area never fires twice in
// a row. Only a body tagged "Player" counts.

#include <initializer_list>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace game {

class RelocationTrigger : public eb::Behaviour {
public:
    virtual void rearm() = 0;  // another area fired: this one may fire again

protected:
    // One entry: `spent` is the area's own flag, `others` the three other areas' objects.
    template <class Controller>
    void relocate(eb::Collider& other, const eb::Handle<eb::SceneObject>& enemy, bool& spent, glm::vec3 spot,
                  std::initializer_list<const eb::Handle<eb::SceneObject>*> others);

private:
    void reportMissing(const char* what) const;
};

template <class Controller>
void RelocationTrigger::relocate(eb::Collider& other, const eb::Handle<eb::SceneObject>& enemy, bool& spent,
                                 glm::vec3 spot, std::initializer_list<const eb::Handle<eb::SceneObject>*> others) {
    if (other.object().tag != "Player" || spent) return;
    if (!enemy) {
        reportMissing("its enemy");
        return;
    }
    const Controller* controller = enemy->get<Controller>();
    if (!controller) reportMissing("the enemy's controller");
    if (controller && !controller->seePlayer) {
        // Hidden while it moves, so its agent takes up the new spot when it shows again.
        enemy->setActive(false);
        enemy->transform.setPosition(spot);
    }
    spent = true;
    for (const eb::Handle<eb::SceneObject>* area : others)
        if (RelocationTrigger* trigger = *area ? (*area)->get<RelocationTrigger>() : nullptr) trigger->rearm();
    enemy->setActive(true);
}

}  // namespace game
