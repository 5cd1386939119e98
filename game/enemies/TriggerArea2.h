#pragma once
// A relocation area that puts the mother at its spot when the player walks in (see
// RelocationTrigger).

#include "game/enemies/RelocationTrigger.h"

namespace game {

class TriggerArea2 : public RelocationTrigger {
public:
    eb::Handle<eb::SceneObject> mom;  // carries AIfollow
    bool trigger2Active = false;  // true: spent until another area fires
    eb::Handle<eb::SceneObject> trigger1, trigger3, trigger4;

    static constexpr glm::vec3 kSpot{35.6989f, -0.2653347f, -53.93346f};

    void fields(eb::FieldVisitor& f) override;
    void triggerEnter(eb::Collider& other) override;
    void rearm() override { trigger2Active = false; }
};

}  // namespace game
