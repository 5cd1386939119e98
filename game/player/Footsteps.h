#pragma once
// Plays the footstep loop of the floor underfoot (dirt outside, wood in the house, concrete on
// the stairs) and keeps the head-bob and flashlight sway running while the player walks. The
// movement pad calls walk() while a finger holds it; the pad, the controller and the map call
// stopwalk(). The surface comes from what the rig's capsule last touched.

#include "engine/audio/SoundClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace game {

class Footsteps : public eb::Behaviour {
public:
    eb::SoundClipRef footstepDirt, footstepWood, footstepConcrete;
    bool dirtWalk = false, woodWalk = false, concreteWalk = false;           // underfoot
    bool walkingDirt = false, walkingWood = false, walkingConcrete = false;  // loop started
    eb::Handle<eb::SceneObject> headBob;     // clip "HeadBobAnimation"
    eb::Handle<eb::SceneObject> flashlight;  // clips "FlashlightWalk" and "FlashlightIdle"

    void sceneStart() override;
    void fields(eb::FieldVisitor& f) override;
    void moverHit(const eb::MoverHit& hit) override;

    void walk();
    void stopwalk();

private:
    void startLoop(const eb::SoundClipRef& clip, bool& walking);
    void playClip(const eb::Handle<eb::SceneObject>& holder, const char* clip);
    void stopClip(const eb::Handle<eb::SceneObject>& holder, const char* clip);
};

}  // namespace game
