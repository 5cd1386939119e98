/*
 * Builds a small playable level in code: three kinds of floor, a wall, the player's rig and the
 * on-screen controls, with pictures and footstep sounds computed instead of loaded. The static
 * helpers make a coloured box with a collider, a pad picture and a step sound;
 * buildPlayerTestLevel() puts them together and wires the components to each other. The order
 * follows the wiring, since each object must exist before another can point to it.
 * registerPlayerTestScene() offers the same builder to the world as a named scene.
 */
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
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpotLight.h"
#include "engine/render/TextureLibrary.h"
#include "game/player/CameraFollowExample.h"
#include "game/player/FPSControllerNEW.h"
#include "game/player/Footsteps.h"
#include "game/player/Joystick.h"
#include "game/player/SaveSensitivityData.h"

namespace game {
namespace {

// The collider sits on the parent, so a capsule touching the box reports the parent's name and
// tag, which Footsteps::moverHit() reads, and not those of the "look" child.
eb::SceneObject& box(eb::World& world, const char* name, glm::vec3 centre, glm::vec3 size, glm::vec4 color) {
    auto& o = world.create(name);
    o.transform.setPosition(centre);
    o.add<eb::Collider>().makeBox(size);
    // The picture is a unit box scaled by a child, so the collider keeps its own size.
    auto& look = world.create(std::string(name) + " look", &o);
    look.transform.setLocalScale(size);
    look.add<eb::MeshRenderer>(eb::PrimitiveShape::Box).material.color = color;
    return o;
}

// A disc (the knob) or a ring, white with alpha, for the movement pad.
eb::Image padPicture(bool ring) {
    constexpr int kSize = 96;
    eb::Image image = eb::Image::filled(kSize, kSize, {1, 1, 1, 0});
    const float c = (kSize - 1) * 0.5f;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Distance from the middle as a share of the half width, 47.5 pixels, so 1 is reached
            // at the middle of each edge. The ring covers 42.75 to 47.5 pixels and the disc
            // everything under 28.5.
            const float d = std::hypot(static_cast<float>(x) - c, static_cast<float>(y) - c) / c;
            const float alpha = ring ? (d > 0.9f && d < 1 ? 0.8f : 0.0f) : (d < 0.6f ? 0.5f : 0.0f);
            // Four bytes per pixel with alpha last: only alpha is written, 204 for the ring and
            // 127 for the disc, over the white fill.
            image.rgba[(static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x)) * 4 + 3] =
                static_cast<std::uint8_t>(255 * alpha);
        }
    return image;
}

// A short footstep-like loop: a tone with a falling envelope, pitched per surface.
eb::SoundClipRef stepLoop(const char* name, float hertz) {
    constexpr int kRate = 22050;
    // Half a second of sound, 11025 samples, so the loop gives two steps a second at normal pitch.
    std::vector<float> samples(kRate / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // By the end the envelope has fallen to exp(-6), about 0.0025, so the jump back to the
        // start of the loop is next to silent.
        samples[i] = 0.4f * std::exp(-12.0f * t) * std::sin(2 * std::numbers::pi_v<float> * hertz * t);
    }
    return eb::SoundClip::fromSamples(name, samples, 1, kRate);
}

}  // namespace

PlayerTestRig buildPlayerTestLevel(eb::World& world) {
    // Floors: dirt all around, the house's wooden floor 0.2 up, and a concrete flight beyond.
    const glm::vec4 dirt{0.33f, 0.27f, 0.2f, 1}, wood{0.5f, 0.36f, 0.24f, 1}, concrete{0.55f, 0.55f, 0.53f, 1};
    // The tag and the names "House" and "Stair" are what Footsteps::moverHit() tells surfaces by;
    // change them here and the footsteps no longer follow the floor. The box is 1 thick and
    // centred at -0.5, which puts its top at 0.
    box(world, "Ground", {0, -0.5f, 0}, {60, 1, 60}, dirt).tag = "Terrain";
    box(world, "House", {0, 0.1f, 20}, {12, 0.2f, 12}, wood);
    for (int i = 0; i < 6; ++i) {  // each step 0.15 higher and 0.3 deep, standing on the ground
        // Tops run from 0.35 to 1.1. Centring each box at half its top keeps its underside at 0,
        // and the first step begins at z 26, where the house floor ends.
        const float top = 0.2f + 0.15f * static_cast<float>(i + 1);
        box(world, "Stair", {0, top * 0.5f, 26.15f + 0.3f * static_cast<float>(i)}, {3, top, 0.3f}, concrete);
    }
    box(world, "Wall", {6.5f, 1.5f, 20}, {1, 3, 12}, {0.6f, 0.58f, 0.52f, 1});
    world.create("PlayerSpawn").transform.setPosition({0, 0.05f, 0});

    // The rig: capsule, controller, footsteps with their source, head and flashlight sway.
    auto& player = world.create("Player");
    player.tag = "Player";
    player.transform.setPosition({0, 1, -5});
    auto& mover = player.add<eb::CharacterMover>();
    mover.radius = 0.4f;
    mover.height = 1.8f;
    // Half the height, which puts the rig's origin at the capsule's foot. The rig is placed at y
    // 1, so it starts above the ground and drops onto it.
    mover.centre = {0, 0.9f, 0};
    auto& source = player.add<eb::SoundSource>();
    // Footsteps::startLoop() calls play() once per stretch of walking, so the source itself has to
    // repeat the clip. It must also sit on the same object as Footsteps, which looks for it there.
    source.loop = true;
    source.spatial = false;
    auto& footsteps = player.add<Footsteps>();
    footsteps.footstepDirt = stepLoop("footstep dirt", 110);
    footsteps.footstepWood = stepLoop("footstep wood", 220);
    footsteps.footstepConcrete = stepLoop("footstep concrete", 440);

    auto& head = world.create("Head", &player);
    head.transform.setLocalPosition({0, 1.6f, 0});
    eb::KeyframeClip bob("HeadBobAnimation", 0.8f, eb::WrapMode::Loop);
    // The keys hold whole positions, not offsets, so they repeat the head's 1.6 height and dip by
    // 0.04. Equal first and last keys keep the loop from jumping; move the head and these must
    // move too.
    bob.position("", 0, {0, 1.6f, 0}).position("", 0.4f, {0, 1.56f, 0}).position("", 0.8f, {0, 1.6f, 0});
    head.add<eb::ClipPlayer>().addClip(bob);
    auto& camera = world.create("Main Camera", &head);
    camera.add<eb::Camera>().fieldOfView = 60;

    // Being a child of the camera, which is a child of the head, the light follows both the look
    // pitch and the head bob.
    auto& flashlight = world.create("Flashlight", &camera);
    flashlight.transform.setLocalPosition({0.25f, -0.2f, 0.3f});
    auto& beam = flashlight.add<eb::SpotLight>();
    beam.intensity = 12;
    beam.range = 20;
    beam.spotAngle = 40;
    auto& sway = flashlight.add<eb::ClipPlayer>();
    eb::KeyframeClip walkSway("FlashlightWalk", 0.8f, eb::WrapMode::Loop);
    walkSway.rotationEuler("", 0, {8, -2, 0}).rotationEuler("", 0.4f, {9, 2, 0}).rotationEuler("", 0.8f, {8, -2, 0});
    eb::KeyframeClip idleSway("FlashlightIdle", 3.0f, eb::WrapMode::Loop);
    idleSway.rotationEuler("", 0, {8, 0, 0}).rotationEuler("", 1.5f, {8.5f, 0.5f, 0}).rotationEuler("", 3, {8, 0, 0});  // aimed a little down
    sway.addClip(walkSway);
    sway.addClip(idleSway);
    footsteps.headBob = &head;
    footsteps.flashlight = &flashlight;

    // On-screen controls: the movement pad's ring and knob, and the look stick on the right.
    auto& pictures = world.system<eb::TextureLibrary>();
    // The check keeps a second build that finds the same library from adding the pictures twice.
    if (!pictures.has("joystick_ring")) pictures.add("joystick_ring", padPicture(true));
    if (!pictures.has("joystick_knob")) pictures.add("joystick_knob", padPicture(false));
    auto& ring = world.create("MovePadRing");
    ring.transform.setLocalScale({0, 0, 1});
    auto& ringTexture = ring.add<eb::GuiTexture>();
    ringTexture.texture = "joystick_ring";
    auto& knob = world.create("MovePad");
    knob.transform.setLocalScale({0, 0, 1});
    knob.transform.setPosition({0, 0, 1});
    knob.add<eb::GuiTexture>().texture = "joystick_knob";
    auto& pad = knob.add<Joystick>();
    // Neither texture gets a size here: Joystick::sceneStart() writes the ring's inset through
    // this link, and the knob gets its own at the first ResetJoystick().
    pad.joystickRing = &ringTexture;
    pad.footstepScriptHolder = &player;

    auto& lookStick = world.create("LookStick").add<eb::TouchStick>();
    auto& look = camera.add<CameraFollowExample>();
    look.RotateJoystick = &lookStick;
    look.player = &player;
    look.playerHead = &head;

    // rotateTouchPad stays unset, so this level uses the controller's tilt look alongside the look
    // stick.
    auto& controller = player.add<FPSControllerNEW>();
    controller.moveTouchPad = &pad;
    controller.cameraPivot = &camera;  // the head is the look stick's to pitch
    controller.footstepScriptHolder = &player;
    controller.headBobAnimHolder = &head;
    controller.flashlightAnimHolder = &flashlight;

    world.create("SensitivityHolder").add<SaveSensitivityData>();
    // The pointers refer to objects the world created, so they are for use only while those
    // objects exist.
    return {&player, &controller, &footsteps, &pad};
}

// Nothing is built until the scene's function is run, and the rig it returns is dropped; code that
// needs those pointers calls buildPlayerTestLevel() directly.
void registerPlayerTestScene(eb::World& world) {
    world.scenes.add(kPlayerTestScene, [](eb::World& w) { buildPlayerTestLevel(w); });
}

}  // namespace game
