#pragma once
// The flashlight's on-screen button: each finger lifted over it switches the light. Off is how
// the player hides: the mother's and the baby's eyes reach 2 units instead of 20, both are told
// he hides, and Velmora stops draining him unless she was already staring when it went off.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace game {

class FlashlightButton : public eb::Behaviour {
public:
    eb::Handle<eb::SceneObject> soundEffectsHolder;  // carries soundEffects
    eb::Handle<eb::SceneObject> FlashlightOff;       // the darkness, shown exactly while the light is off
    bool flashlightOn = false;                       // true while the light is OFF
    std::string lightOn;                             // button picture while the light is on
    std::string lightOff;                            // button picture while it is off
    eb::Handle<eb::SceneObject> mom;                 // carries AIfollow
    eb::Handle<eb::SceneObject> baby;                // carries AIfollow2
    eb::Handle<eb::SceneObject> momEyeFront, momEyeBack;    // each with an EnemyEye
    eb::Handle<eb::SceneObject> babyEyeFront, babyEyeBack;  // each with an EnemyEye2
    eb::Handle<eb::SceneObject> velmora;             // carries NPCMovement
    eb::Handle<eb::SceneObject> mapButton;           // carries pressMapButton

    static constexpr float kEyeReachLit = 20;
    static constexpr float kEyeReachDark = 2;

    void fields(eb::FieldVisitor& f) override;
    void frame() override;

private:
    void switchOn();
    void switchOff();
    void setHiding(bool hiding);  // the map's copy, both enemies, their four eyes
    void playSwitch();

    bool reportedNoTexture = false;
};

}  // namespace game
