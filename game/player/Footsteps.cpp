/*
 * Keeps one sound source on the loop that fits the surface underfoot and runs the sway clips
 * beside it. moverHit() records the surface, walk() is called again and again and starts a loop
 * only when that surface's walking flag is clear, and stopwalk() clears those flags so that the
 * next walk() starts afresh.
 */
#include "game/player/Footsteps.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/audio/SoundSource.h"
#include "engine/physics/MoverHit.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/Fields.h"

namespace game {

void Footsteps::sceneStart() {
    if (auto* source = object().get<eb::SoundSource>()) source->clip = footstepDirt;
}

// A recognised hit sets one surface and clears the other two; anything else, such as a wall,
// leaves the last surface standing. The name "House" is tested before the tag, so a House tagged
// Terrain counts as wood.
void Footsteps::moverHit(const eb::MoverHit& hit) {
    if (!hit.object) return;
    if (hit.object->name == "House") {
        woodWalk = true;
        dirtWalk = false;
        concreteWalk = false;
    } else if (hit.object->tag == "Terrain") {
        dirtWalk = true;
        woodWalk = false;
        concreteWalk = false;
    } else if (hit.object->name == "Stair") {
        concreteWalk = true;
        dirtWalk = false;
        woodWalk = false;
    }
}

void Footsteps::startLoop(const eb::SoundClipRef& clip, bool& walking) {
    // Without this return the loop would restart from its first sample on every call while
    // walking.
    if (walking) return;
    if (auto* source = object().get<eb::SoundSource>()) {
        source->clip = clip;
        source->play();
    }
    walking = true;
}

// Clearing the other surfaces' walking flags makes a change of floor start its loop: from dirt to
// wood, walkingDirt drops, and stepping back later starts the dirt loop again. Before the first
// recognised hit no loop starts, but the sway clips still play.
void Footsteps::walk() {
    if (dirtWalk) {
        walkingWood = false;
        walkingConcrete = false;
        startLoop(footstepDirt, walkingDirt);
    } else if (woodWalk) {
        walkingDirt = false;
        walkingConcrete = false;
        startLoop(footstepWood, walkingWood);
    } else if (concreteWalk) {
        walkingDirt = false;
        walkingWood = false;
        startLoop(footstepConcrete, walkingConcrete);
    }
    playClip(headBob, "HeadBobAnimation");
    playClip(flashlight, "FlashlightWalk");
}

void Footsteps::stopwalk() {
    walkingWood = false;
    walkingDirt = false;
    walkingConcrete = false;
    if (auto* source = object().get<eb::SoundSource>()) source->stop();
    stopClip(headBob, "HeadBobAnimation");
    stopClip(flashlight, "FlashlightWalk");
    playClip(flashlight, "FlashlightIdle");
}

void Footsteps::playClip(const eb::Handle<eb::SceneObject>& holder, const char* clip) {
    if (auto* player = eb::componentOn<eb::ClipPlayer>(holder)) player->play(clip);
}

void Footsteps::stopClip(const eb::Handle<eb::SceneObject>& holder, const char* clip) {
    if (auto* player = eb::componentOn<eb::ClipPlayer>(holder)) player->stop(clip);
}

void Footsteps::fields(eb::FieldVisitor& f) {
    f.asset("footstepDirt", eb::soundAsset(world(), footstepDirt));
    f.asset("footstepWood", eb::soundAsset(world(), footstepWood));
    f.asset("footstepConcrete", eb::soundAsset(world(), footstepConcrete));
    f.ref("headBob", headBob);
    f.ref("flashlight", flashlight);
}

}  // namespace game
