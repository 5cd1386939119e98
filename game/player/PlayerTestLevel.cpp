#include "game/player/PlayerTestLevel.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/animation/ClipPlayer.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/World.h"
#include "engine/gui/GuiTexture.h"
#include "engine/input/TouchStick.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "game/player/CameraFollowExample.h"
#include "game/player/FPSControllerNEW.h"
#include "game/player/Footsteps.h"
#include "game/player/Joystick.h"
#include "game/player/SaveSensitivityData.h"

namespace game {
namespace {

eb::SceneObject& box(eb::World& world, const char* name, glm::vec3 centre, glm::vec3 size) {
    auto& o = world.create(name);
    o.transform.setPosition(centre);
    o.add<eb::Collider>().makeBox(size);
    return o;
}

// A short footstep-like loop: a tone with a falling envelope, pitched per surface.
eb::SoundClipRef stepLoop(const char* name, float hertz) {
    constexpr int kRate = 22050;
    std::vector<float> samples(kRate / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        samples[i] = 0.4f * std::exp(-12.0f * t) * std::sin(2 * std::numbers::pi_v<float> * hertz * t);
    }
    return eb::SoundClip::fromSamples(name, samples, 1, kRate);
}

}  // namespace

PlayerTestRig buildPlayerTestLevel(eb::World& world) {
    // Floors: dirt all around, the house's wooden floor 0.2 up, and a concrete flight beyond.
    box(world, "Ground", {0, -0.5f, 0}, {60, 1, 60}).tag = "Terrain";
    box(world, "House", {0, 0.1f, 20}, {12, 0.2f, 12});
    for (int i = 0; i < 6; ++i) {  // each step 0.15 higher and 0.3 deep, standing on the ground
        const float top = 0.2f + 0.15f * static_cast<float>(i + 1);
        box(world, "Stair", {0, top * 0.5f, 26.15f + 0.3f * static_cast<float>(i)}, {3, top, 0.3f});
    }
    box(world, "Wall", {6.5f, 1.5f, 20}, {1, 3, 12});
    world.create("PlayerSpawn").transform.setPosition({0, 0.05f, 0});

    // The rig: capsule, controller, footsteps with their source, head and flashlight sway.
    auto& player = world.create("Player");
    player.tag = "Player";
    player.transform.setPosition({0, 1, -5});
    auto& mover = player.add<eb::CharacterMover>();
    mover.radius = 0.4f;
    mover.height = 1.8f;
    mover.centre = {0, 0.9f, 0};
    auto& source = player.add<eb::SoundSource>();
    source.loop = true;
    source.spatial = false;
    auto& footsteps = player.add<Footsteps>();
    footsteps.footstepDirt = stepLoop("footstep dirt", 110);
    footsteps.footstepWood = stepLoop("footstep wood", 220);
    footsteps.footstepConcrete = stepLoop("footstep concrete", 440);

    auto& head = world.create("Head", &player);
    head.transform.setLocalPosition({0, 1.6f, 0});
    eb::KeyframeClip bob("HeadBobAnimation", 0.8f, eb::WrapMode::Loop);
    bob.position("", 0, {0, 1.6f, 0}).position("", 0.4f, {0, 1.56f, 0}).position("", 0.8f, {0, 1.6f, 0});
    head.add<eb::ClipPlayer>().addClip(bob);
    auto& camera = world.create("Main Camera", &head);

    auto& flashlight = world.create("Flashlight", &camera);
    flashlight.transform.setLocalPosition({0.25f, -0.2f, 0.3f});
    auto& sway = flashlight.add<eb::ClipPlayer>();
    eb::KeyframeClip walkSway("FlashlightWalk", 0.8f, eb::WrapMode::Loop);
    walkSway.rotationEuler("", 0, {0, -2, 0}).rotationEuler("", 0.4f, {1, 2, 0}).rotationEuler("", 0.8f, {0, -2, 0});
    eb::KeyframeClip idleSway("FlashlightIdle", 3.0f, eb::WrapMode::Loop);
    idleSway.rotationEuler("", 0, {0, 0, 0}).rotationEuler("", 1.5f, {0.5f, 0.5f, 0}).rotationEuler("", 3, {0, 0, 0});
    sway.addClip(walkSway);
    sway.addClip(idleSway);
    footsteps.headBob = &head;
    footsteps.flashlight = &flashlight;

    // On-screen controls: the movement pad's ring and knob, and the look stick on the right.
    auto& ring = world.create("MovePadRing");
    ring.transform.setLocalScale({0, 0, 1});
    auto& ringTexture = ring.add<eb::GuiTexture>();
    ringTexture.texture = "joystick_ring";
    auto& knob = world.create("MovePad");
    knob.transform.setLocalScale({0, 0, 1});
    knob.transform.setPosition({0, 0, 1});
    knob.add<eb::GuiTexture>().texture = "joystick_knob";
    auto& pad = knob.add<Joystick>();
    pad.joystickRing = &ringTexture;
    pad.footstepScriptHolder = &player;

    auto& lookStick = world.create("LookStick").add<eb::TouchStick>();
    auto& look = camera.add<CameraFollowExample>();
    look.RotateJoystick = &lookStick;
    look.player = &player;
    look.playerHead = &head;

    auto& controller = player.add<FPSControllerNEW>();
    controller.moveTouchPad = &pad;
    controller.cameraPivot = &camera;  // the head is the look stick's to pitch
    controller.footstepScriptHolder = &player;
    controller.headBobAnimHolder = &head;
    controller.flashlightAnimHolder = &flashlight;

    world.create("SensitivityHolder").add<SaveSensitivityData>();
    return {&player, &controller, &footsteps, &pad};
}

void registerPlayerTestScene(eb::World& world) {
    world.scenes.add(kPlayerTestScene, [](eb::World& w) { buildPlayerTestLevel(w); });
}

}  // namespace game
