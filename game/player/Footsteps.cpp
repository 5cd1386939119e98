/*
 * Turns collisions and walk requests into single footstep sounds and walking clips. Two sets of
 * flags carry the state: a collision records the floor touched, and walk() copies that floor into
 * the set that takeSteps() plays from. stopwalk() clears only the second set, so walking can start
 * again on the remembered floor without a new collision.
 */
#include "game/player/Footsteps.h"

#include <algorithm>

#include "engine/animation/ClipPlayer.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "engine/physics/MoverHit.h"

namespace game {

void Footsteps::sceneStart() {
    if (!object().get<eb::SoundSource>()) world().log.error("Footsteps on \"" + object().name + "\" has no SoundSource: the steps are not heard");
}

// An object that matches none of the three leaves the last floor in force. The name House is
// tested before the tag, so a House tagged Terrain still sounds of wood.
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

void Footsteps::walk() {
    if (dirtWalk) {
        walkingWood = false;
        walkingConcrete = false;
        walkingDirt = true;
    } else if (woodWalk) {
        walkingDirt = false;
        walkingConcrete = false;
        walkingWood = true;
    } else if (concreteWalk) {
        walkingDirt = false;
        walkingWood = false;
        walkingConcrete = true;
    }
    queueSteps();
    playClip(headBob, "HeadBobAnimation");
    playClip(flashlight, "FlashlightWalk");
}

void Footsteps::stopwalk() {
    walkingWood = false;
    walkingDirt = false;
    walkingConcrete = false;
    queueSteps();
    stopClip(headBob, "HeadBobAnimation");
    stopClip(flashlight, "FlashlightWalk");
    playClip(flashlight, "FlashlightIdle");
}

void Footsteps::queueSteps() {
    // Several calls in one frame share one queued takeSteps(), which lowers the flag as it starts
    // so that a later call can queue again.
    if (stepsQueued) return;
    stepsQueued = true;
    repeat(0, 0, [this] { takeSteps(); });
}

const std::vector<eb::SoundClipRef>* Footsteps::underfoot() const {
    if (walkingDirt) return &footstepDirt;
    if (walkingWood) return &footstepWood;
    if (walkingConcrete) return &footstepConcrete;
    return nullptr;
}

void Footsteps::takeSteps() {
    stepsQueued = false;
    const std::vector<eb::SoundClipRef>* steps = underfoot();
    auto* source = object().get<eb::SoundSource>();
    if (!source) return;
    if (!steps) {  // stopped: the step that rings is cut with the walk
        if (stepping) source->stop();
        stepping = false;
        return;
    }
    // From a stand the first foot lands at once; onto another floor the stride goes on.
    if (!stepping) stride = 1;
    stepping = true;
    if (stride < 1) {
        // At tempo 1 a frame of 0.1 s adds 0.25, so a step lands every fourth frame; at tempo 0.5
        // it takes eight.
        stride += world().time.deltaTime * source->pitch() / kStepSeconds;
        if (stride < 1) return;
    }
    stride = std::min(stride - 1, 1.0f);  // a long frame lands one step, not a flurry
    const int count = static_cast<int>(steps->size());
    // An empty list walks in silence, and leaving here keeps the modulo below from dividing by
    // zero.
    if (count == 0) return;
    int take = random.range(0, count);
    // A repeat is moved on by 1 to count - 1 places, which cannot lead back to itself: with 4
    // takes and 2 drawn again, the result is 3, 0 or 1.
    if (take == lastTake && count > 1) take = (take + 1 + random.range(0, count - 1)) % count;
    lastTake = take;
    const float pitch = random.range(1 - kPitchSpread, 1 + kPitchSpread);
    // The source's pitch is the walking tempo, so it is divided out: a step pitch of 1.02 at tempo
    // 0.6 is passed as 1.7.
    source->playOver((*steps)[static_cast<std::size_t>(take)], random.range(kQuietest, 1.0f), pitch / source->pitch());
}

void Footsteps::playClip(const eb::Handle<eb::SceneObject>& holder, const char* clip) {
    if (auto* player = eb::componentOn<eb::ClipPlayer>(holder)) player->play(clip);
}

void Footsteps::stopClip(const eb::Handle<eb::SceneObject>& holder, const char* clip) {
    if (auto* player = eb::componentOn<eb::ClipPlayer>(holder)) player->stop(clip);
}

namespace {

// The resize callback holds steps by reference, so it must not outlive the Footsteps that owns the
// list.
void stepList(eb::FieldVisitor& f, eb::World& world, std::string_view name, std::vector<eb::SoundClipRef>& steps) {
    std::vector<eb::AssetField> slots;
    for (eb::SoundClipRef& step : steps) slots.push_back(eb::soundAsset(world, step));
    f.assetList(name, std::move(slots), [&steps](std::size_t n) { steps.resize(n); });
}

}  // namespace

void Footsteps::fields(eb::FieldVisitor& f) {
    stepList(f, world(), "footstepDirt", footstepDirt);
    stepList(f, world(), "footstepWood", footstepWood);
    stepList(f, world(), "footstepConcrete", footstepConcrete);
    f.ref("headBob", headBob);
    f.ref("flashlight", flashlight);
}

}  // namespace game
