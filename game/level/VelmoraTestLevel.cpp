#include "game/level/VelmoraTestLevel.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/animation/ClipPlayer.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/World.h"
#include "engine/gui/GuiTexture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PointLight.h"
#include "game/enemies/FadeHuntMusic.h"
#include "game/enemies/NPCMovement.h"
#include "game/enemies/PlayMusic.h"
#include "game/level/PlayerHealth.h"
#include "game/level/WhenScenStarts.h"

namespace game {
namespace {

constexpr int kRate = 22050;
constexpr float kTau = 2 * std::numbers::pi_v<float>;

// A breathy shriek sliding from `from` to `to` hertz, for the sighting sounds.
eb::SoundClipRef shriek(const char* name, float from, float to, float seconds) {
    std::vector<float> s(static_cast<std::size_t>(seconds * kRate));
    float phase = 0;
    std::uint32_t noise = 12345;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(s.size());
        phase += kTau * (from + (to - from) * t) / kRate;
        noise = noise * 1664525u + 1013904223u;
        const float hiss = static_cast<float>(noise >> 8) / 16777216.0f - 0.5f;
        s[i] = std::sin(t * std::numbers::pi_v<float>) * (0.45f * std::sin(phase) + 0.15f * hiss);
    }
    return eb::SoundClip::fromSamples(name, s, 1, kRate);
}

// A low drone loop of two detuned tones, for the music beds.
eb::SoundClipRef drone(const char* name, float hertz, float seconds) {
    std::vector<float> s(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        s[i] = 0.2f * std::sin(kTau * hertz * t) + 0.15f * std::sin(kTau * hertz * 1.01f * t);
    }
    return eb::SoundClip::fromSamples(name, s, 1, kRate);
}

eb::GuiTexture& overlay(eb::World& world, const char* name, glm::vec4 color, float z) {
    auto& o = world.create(name);
    o.transform.setPosition({0.5f, 0.5f, z});
    o.transform.setLocalScale({1, 1, 1});
    auto& tex = o.add<eb::GuiTexture>();
    tex.color = color;
    return tex;
}

eb::SoundSource& musicSource(eb::SceneObject& holder, eb::SoundClipRef clip, float volume) {
    auto& source = holder.add<eb::SoundSource>();
    source.clip = std::move(clip);
    source.loop = true;
    source.spatial = false;
    source.setVolume(volume);
    return source;
}

eb::SceneObject& part(eb::World& world, const char* name, eb::SceneObject& parent, eb::PrimitiveShape shape, glm::vec3 at,
                      glm::vec3 scale, glm::vec4 color) {
    auto& o = world.create(name, &parent);
    o.transform.setLocalPosition(at);
    o.transform.setLocalScale(scale);
    o.add<eb::MeshRenderer>(shape).material.color = color;
    return o;
}

// Velmora: tall and pale in a long white gown, black hair over her face, arms that reach out
// in "Attack". The figure hangs under her body object, whose pivot is at her feet.
eb::SceneObject& velmoraFigure(eb::World& world, eb::SceneObject& body) {
    const glm::vec4 skin{0.92f, 0.92f, 0.97f, 1}, gown{0.85f, 0.86f, 0.9f, 1}, hair{0.04f, 0.04f, 0.05f, 1};
    auto& model = world.create("VelmoraModel", &body);
    part(world, "Gown", model, eb::PrimitiveShape::Cylinder, {0, 0.8f, 0}, {0.55f, 0.8f, 0.45f}, gown);
    part(world, "Torso", model, eb::PrimitiveShape::Capsule, {0, 1.65f, 0}, {0.42f, 0.35f, 0.3f}, gown);
    part(world, "Neck", model, eb::PrimitiveShape::Cylinder, {0, 2.05f, 0}, {0.1f, 0.08f, 0.1f}, skin);
    part(world, "Face", model, eb::PrimitiveShape::Sphere, {0, 2.25f, 0}, {0.24f, 0.3f, 0.25f}, skin);
    part(world, "Hair", model, eb::PrimitiveShape::Box, {0, 2.1f, -0.06f}, {0.3f, 0.6f, 0.2f}, hair);
    part(world, "Fringe", model, eb::PrimitiveShape::Box, {0, 2.38f, 0.06f}, {0.27f, 0.07f, 0.14f}, hair);
    for (float side : {-1.0f, 1.0f})  // strands down both sides of the face
        part(world, "Strand", model, eb::PrimitiveShape::Box, {0.115f * side, 2.05f, 0.07f}, {0.05f, 0.6f, 0.1f}, hair);
    for (float side : {-1.0f, 1.0f})  // dark hollow eyes
        part(world, "Eye", model, eb::PrimitiveShape::Sphere, {0.05f * side, 2.29f, 0.115f}, {0.05f, 0.035f, 0.03f}, hair);
    for (float side : {-1.0f, 1.0f}) {
        auto& shoulder = world.create(side < 0 ? "ShoulderL" : "ShoulderR", &model);
        shoulder.transform.setLocalPosition({0.27f * side, 1.85f, 0});
        part(world, "Arm", shoulder, eb::PrimitiveShape::Capsule, {0, -0.4f, 0}, {0.09f, 0.4f, 0.09f}, skin);
        part(world, "Hand", shoulder, eb::PrimitiveShape::Sphere, {0, -0.85f, 0}, {0.1f, 0.14f, 0.06f}, skin);
    }
    // A faint cold glow of her own, so that the pale figure reads in the dark.
    auto& glow = world.create("Glow", &model);
    glow.transform.setLocalPosition({0, 1.9f, 0.9f});
    auto& light = glow.add<eb::PointLight>();
    light.color = {0.75f, 0.82f, 1};
    light.intensity = 1.6f;
    light.range = 3;
    // Both arms swing up towards the player and claw, over and over while she drains him.
    eb::KeyframeClip attack("Attack", 1.2f, eb::WrapMode::Loop);
    for (const char* arm : {"ShoulderL", "ShoulderR"})
        attack.rotationEuler(arm, 0, {-70, 0, 0}).rotationEuler(arm, 0.6f, {-95, 0, 0}).rotationEuler(arm, 1.2f, {-70, 0, 0});
    model.add<eb::ClipPlayer>().addClip(attack);
    return model;
}

}  // namespace

VelmoraTestRig buildVelmoraTestLevel(eb::World& world) {
    VelmoraTestRig rig;
    rig.player = buildPlayerTestLevel(world);
    // Her teleports behind the player cast down from height 0: the ground must lie below it.
    if (eb::SceneObject* ground = world.find("Ground")) {
        ground->transform.setPosition({0, -0.6f, 0});
        if (auto* c = ground->get<eb::Collider>()) c->refresh();
    }
    eb::SceneObject& player = *rig.player.player;
    eb::SceneObject& head = *world.find("Head");

    // The bar at the left edge and the three tints over the whole screen.
    auto& bar = world.create("HealthBar");
    bar.transform.setPosition({0.03f, 0.7f, 3});
    bar.transform.setLocalScale({0.012f, 0.3f, 1});
    auto& barTexture = bar.add<eb::GuiTexture>();
    auto& blood = overlay(world, "BloodScreen", {0.55f, 0, 0, 0}, 1);
    auto& riven = overlay(world, "RivenScreen", {0.35f, 0.02f, 0.08f, 0}, 1);
    auto& velmoraTint = overlay(world, "BloodScreenVelmora", {0.25f, 0, 0, 0}, 2);

    // Music: the level's bed, the hunt's, and the scream that goes with her stare.
    auto& inGame = world.create("InGameMusic");
    musicSource(inGame, drone("level music", 55, 4), 0.6f);
    inGame.add<PlayMusic>();
    auto& hunting = world.create("HuntingMusic");
    musicSource(hunting, drone("hunting music", 82, 2), 0);
    hunting.add<FadeHuntMusic>();
    auto& screenSound = world.create("ScreenSound");
    musicSource(screenSound, shriek("stare scream", 700, 900, 3), 0);
    screenSound.add<PlayMusic>();

    // Velmora, ahead of the spawn and facing it.
    auto& ghost = world.create("Velmora");
    ghost.transform.setPosition({0, -0.1f, 14});
    ghost.transform.setEulerAngles({0, 180, 0});
    auto& body = ghost.add<eb::RigidBody>();
    body.mass = 50;
    // She keeps the height of the player's pivot, which his mover holds a skin above the
    // ground; her capsule reaches a little below it so that she touches the ground she glides on.
    ghost.add<eb::Collider>().makeCapsule(0.35f, 2.5f, {0, 1.2f, 0});
    eb::SceneObject& model = velmoraFigure(world, ghost);
    auto point = [&world, &ghost](const char* name, glm::vec3 at) {
        auto& o = world.create(name, &ghost);
        o.transform.setLocalPosition(at);
        return &o;
    };
    eb::SceneObject* eyes = point("VelmoraEyes", {0, 2.28f, 0.15f});
    eb::SceneObject* right = point("VelmoraRight", {0.5f, 1.7f, 0});
    eb::SceneObject* left = point("VelmoraLeft", {-0.5f, 1.7f, 0});
    point("LookAt", {0, 2.2f, 0});

    auto& stalk = ghost.add<NPCMovement>();
    stalk.targetSeePoint = &head;
    stalk.targetHightPoint = &player;
    stalk.velmoraEyes = eyes;
    stalk.velmoraRight = right;
    stalk.velmoraLeft = left;
    stalk.enemySightedSound = shriek("velmora sighted", 900, 1500, 1.2f);
    stalk.enemySightedSoundFar = shriek("velmora sighted far", 500, 800, 1.5f);
    stalk.minimumRange = 3;
    stalk.middleRange = 8;
    stalk.maximumRange = 16;
    // The box lies off to the side of the spawn, so that she comes back at him from there.
    stalk.teleportPositionXmin = 18;
    stalk.teleportPositionXmax = 26;
    stalk.teleportPositionY = 0.2f;
    stalk.teleportPositionZmin = -4;
    stalk.teleportPositionZmax = 4;
    stalk.teleportRepeating = 20;
    stalk.killTimeShortDist = 40;  // medium until a difficulty says otherwise
    stalk.killTimeLongDist = 20;

    auto& health = player.add<PlayerHealth>();
    health.playerHead = &head;
    health.bloodScreen = &blood;
    health.rivenScreen = &riven;
    health.bloodScreenVelmora = &velmoraTint;
    health.greenBar = &barTexture;
    health.playerGethit = shriek("player hit", 220, 120, 0.35f);
    health.velmoraAnim = &model;
    health.inGameMusicHolder = &inGame;
    health.huntingMusicHolder = &hunting;
    health.screenSoundHolder = &screenSound;
    health.differentHealtNumbers = 30;
    health.healthBackTid = 3;
    health.healthDecayRate = 0.3f;
    health.healthDecayRateRiven = 0.3f;

    auto& start = world.create("LevelStart").add<WhenScenStarts>();
    start.playerHealth = &player;
    start.velmora = &ghost;

    rig.health = &health;
    rig.velmora = &stalk;
    return rig;
}

void registerVelmoraTestScene(eb::World& world) {
    world.scenes.add(kVelmoraTestScene, [](eb::World& w) { buildVelmoraTestLevel(w); });
}

}  // namespace game
