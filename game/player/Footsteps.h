#pragma once
// Plays the player's steps on the floor underfoot (dirt outside, wood in the house, concrete on
// the stairs) and keeps the head-bob and flashlight sway running while the player walks. The
// movement pad calls walk() while a finger holds it; the pad, the controller and the map call
// stopwalk(). The surface comes from what the rig's capsule last touched.
//
// Each surface has a handful of single steps. While the player walks, one of them, picked at
// random with a little change of pitch and level, is played over the footstep source at every
// step of the walk's cycle: at once when walking begins, then every kStepSeconds divided by the
// walking tempo, which the controller sets as the source's pitch. A step keeps its own pitch
// whatever the tempo. The steps are taken (or cut) after every behaviour's frame, by what the
// last call of the frame said: a stopwalk() then walk() in one frame neither cuts the step
// that rings nor starts another.

#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"

namespace game {

class Footsteps : public eb::Behaviour {
public:
    // The single steps of the three surfaces.
    std::vector<eb::SoundClipRef> footstepDirt, footstepWood, footstepConcrete;
    bool dirtWalk = false, woodWalk = false, concreteWalk = false;           // underfoot
    bool walkingDirt = false, walkingWood = false, walkingConcrete = false;  // stepping on it
    eb::Handle<eb::SceneObject> headBob;     // clip "HeadBobAnimation"
    eb::Handle<eb::SceneObject> flashlight;  // clips "FlashlightWalk" and "FlashlightIdle"

    // Half the head bob's 0.8 s cycle at tempo 1: its dip and its rise each land a foot.
    static constexpr float kStepSeconds = 0.4f;
    static constexpr float kPitchSpread = 0.04f;  // a step's pitch: 1 give or take this
    static constexpr float kQuietest = 0.8f;      // a step's level: from this to 1

    void sceneStart() override;
    void fields(eb::FieldVisitor& f) override;
    void moverHit(const eb::MoverHit& hit) override;

    void walk();
    void stopwalk();

private:
    void queueSteps();
    void takeSteps();
    const std::vector<eb::SoundClipRef>* underfoot() const;  // the steps being walked, or null
    void playClip(const eb::Handle<eb::SceneObject>& holder, const char* clip);
    void stopClip(const eb::Handle<eb::SceneObject>& holder, const char* clip);

    float stride = 0;          // the cycle since the last step, 1 a whole step
    bool stepsQueued = false;  // takeSteps() is due after this frame's behaviours
    bool stepping = false;     // steps were taken at the last look
    int lastTake = -1;         // the take heard last, not picked twice running
    eb::Random random{7};      // its own, so the steps never move the game's random numbers
};

}  // namespace game
