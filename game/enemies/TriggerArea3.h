#pragma once
// A relocation area that puts the mother at its spot when the player walks in (see
// RelocationTrigger).

#include "game/enemies/RelocationTrigger.h"

namespace game {

class TriggerArea3 : public RelocationTrigger {
public:
    eb::Handle<eb::SceneObject> mom;  // carries AIfollow
    bool trigger3Active = false;  // true: spent until another area fires
    eb::Handle<eb::SceneObject> trigger1, trigger2, trigger4;

    static constexpr glm::vec3 kSpot{59.94579f, -0.2653347f, 52.75196f};

    void fields(eb::FieldVisitor& f) override;
    void triggerEnter(eb::Collider& other) override;
    void rearm() override { trigger3Active = false; }
};

}  // namespace game
