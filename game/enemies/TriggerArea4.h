#pragma once
// A relocation area that puts the baby at its spot when the player walks in (see
// RelocationTrigger).

#include "game/enemies/RelocationTrigger.h"

namespace game {

class TriggerArea4 : public RelocationTrigger {
public:
    eb::Handle<eb::SceneObject> baby;  // carries AIfollow2
    bool trigger4Active = false;  // true: spent until another area fires
    eb::Handle<eb::SceneObject> trigger1, trigger2, trigger3;

    static constexpr glm::vec3 kSpot{-31.43975f, -0.2653347f, 48.91521f};

    void fields(eb::FieldVisitor& f) override;
    void triggerEnter(eb::Collider& other) override;
    void rearm() override { trigger4Active = false; }
};

}  // namespace game
