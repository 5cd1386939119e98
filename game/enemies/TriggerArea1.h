#pragma once
// A relocation area that puts the baby at its spot when the player walks in (see
// RelocationTrigger).

#include "game/enemies/RelocationTrigger.h"

namespace game {

class TriggerArea1 : public RelocationTrigger {
public:
    eb::Handle<eb::SceneObject> baby;  // carries AIfollow2
    bool trigger1Active = false;  // true: spent until another area fires
    eb::Handle<eb::SceneObject> trigger2, trigger3, trigger4;

    static constexpr glm::vec3 kSpot{-26.63163f, -0.4069293f, -68.76413f};

    void fields(eb::FieldVisitor& f) override;
    void triggerEnter(eb::Collider& other) override;
    void rearm() override { trigger1Active = false; }
};

}  // namespace game
