#include "game/enemies/EnemyFigures.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/animation/ClipPlayer.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/World.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/enemies/AIfollow.h"
#include "game/enemies/AIfollow2.h"
#include "game/enemies/EnemyEye.h"
#include "game/enemies/EnemyEye2.h"
#include "game/enemies/maniacBreath.h"
#include "game/enemies/maniacScream.h"

namespace game {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A primitive picture under `parent`, scaled by its own child so the parent keeps unit scale.
void look(eb::World& world, eb::SceneObject& parent, eb::PrimitiveShape shape, glm::vec3 at, glm::vec3 size, glm::vec4 color) {
    auto& o = world.create(parent.name + " look", &parent);
    o.transform.setLocalPosition(at);
    o.transform.setLocalScale(size);
    o.add<eb::MeshRenderer>(shape).material.color = color;
}

eb::SceneObject& child(eb::World& world, eb::SceneObject& parent, const std::string& name, glm::vec3 at) {
    auto& o = world.create(name, &parent);
    o.transform.setLocalPosition(at);
    return o;
}

// Made sounds: a shuffle of noise for steps, a hiss for breath, a falling cry.
eb::SoundClipRef noiseLoop(const std::string& name, float seconds, float beatsPerSecond, float loudness, std::uint32_t seed) {
    constexpr int kRate = 22050;
    std::vector<float> samples(static_cast<std::size_t>(seconds * kRate));
    std::uint32_t state = seed;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        state = state * 1664525u + 1013904223u;
        const float noise = static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2 - 1;
        const float t = static_cast<float>(i) / kRate;
        const float beat = std::fmod(t * beatsPerSecond, 1.0f);
        samples[i] = loudness * noise * std::exp(-8.0f * beat);
    }
    return eb::SoundClip::fromSamples(name, samples, 1, kRate);
}

eb::SoundClipRef cry(const std::string& name, float from, float to, float seconds) {
    constexpr int kRate = 22050;
    std::vector<float> samples(static_cast<std::size_t>(seconds * kRate));
    float phase = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(samples.size());
        phase += 2 * kPi * (from + (to - from) * u) / kRate;
        samples[i] = 0.5f * std::sin(phase) * std::sin(kPi * u);
    }
    return eb::SoundClip::fromSamples(name, samples, 1, kRate);
}

struct Shape {
    const char* name;          // "Mother", "Baby"
    float eyeHeight;
    float rayHeight;           // sight ray
    float doorRayHeight;
    glm::vec4 skin;
    glm::vec4 cloth;
    float stepsPerSecond;
};

// What both figures share: the root with agent, source and controller, the eyes, the ray
// origins and the two sound holders.
template <class Controller, class Eye>
EnemyFigure common(eb::World& world, glm::vec3 position, const Shape& shape) {
    EnemyFigure f;
    const std::string n = shape.name;
    auto& root = world.create(n);
    root.transform.setPosition(position);
    f.root = &root;
    auto& agent = root.add<eb::NavAgent>();
    agent.angularSpeed = 240;
    auto& steps = root.add<eb::SoundSource>();
    steps.loop = true;
    steps.maxDistance = 30;

    auto& controller = root.add<Controller>();
    f.controller = &controller;
    controller.maniacFootstepsWalk = noiseLoop(n + " steps walk", 2, shape.stepsPerSecond, 0.3f, 7);
    controller.maniacFootstepsFollow = noiseLoop(n + " steps follow", 2, shape.stepsPerSecond * 1.6f, 0.4f, 9);

    auto& front = child(world, root, n + "Eye", {0, shape.eyeHeight, 0.2f});
    auto& back = child(world, root, n + "EyeBack", {0, shape.eyeHeight, -0.2f});
    back.transform.setLocalEulerAngles({0, 180, 0});
    auto& frontEye = front.add<Eye>();
    auto& backEye = back.add<Eye>();
    for (EnemySight* eye : {static_cast<EnemySight*>(&frontEye), static_cast<EnemySight*>(&backEye)}) {
        eye->seePlayerAlarm = &root;
        eye->eyeDistance = 20;
    }
    f.frontEye = &frontEye;
    f.backEye = &backEye;
    controller.yellowRay1 = &child(world, root, n + "SightRay", {0, shape.rayHeight, 0.2f});
    controller.yellowRay2 = &child(world, root, n + "DoorRay", {0, shape.doorRayHeight, 0.2f});
    controller.yellowRayLenght = 10;

    auto& breath = child(world, root, n + "Breath", {0, shape.eyeHeight, 0});
    auto& breathSource = breath.add<eb::SoundSource>();
    breathSource.loop = true;
    breathSource.maxDistance = 25;
    auto& breathing = breath.add<maniacBreath>();
    breathing.breathSlow = noiseLoop(n + " breath slow", 3, 0.5f, 0.15f, 11);
    breathing.breathFast = noiseLoop(n + " breath fast", 2, 2.5f, 0.25f, 13);
    controller.breathSoundHolder = &breath;
    auto& scream = child(world, root, n + "Scream", {0, shape.eyeHeight, 0});
    scream.add<eb::SoundSource>().maxDistance = 60;
    auto& cries = scream.add<maniacScream>();
    cries.seePlayerSound = cry(n + " scream", 900, 300, 1.2f);
    cries.scream = cry(n + " roar", 300, 150, 1.5f);
    controller.screamSoundHolder = &scream;
    return f;
}

}  // namespace

EnemyFigure buildMother(eb::World& world, glm::vec3 position) {
    const Shape shape{"Mother", 1.5f, 1.4f, 1.1f, {0.78f, 0.72f, 0.66f, 1}, {0.25f, 0.2f, 0.22f, 1}, 1.8f};
    EnemyFigure f = common<AIfollow, EnemyEye>(world, position, shape);
    eb::SceneObject& root = *f.root;

    // Body: sways while walking, breathes while standing.
    auto& body = child(world, root, "MotherBody", {0, 0, 0});
    look(world, body, eb::PrimitiveShape::Capsule, {0, 0.85f, 0}, {0.6f, 0.85f, 0.45f}, shape.cloth);
    auto& bodyClips = body.add<eb::ClipPlayer>();
    eb::KeyframeClip walk("Walk", 1.0f, eb::WrapMode::Loop);
    walk.rotationEuler("", 0, {4, 0, -4}).rotationEuler("", 0.5f, {4, 0, 4}).rotationEuler("", 1.0f, {4, 0, -4});
    walk.position("", 0, {0, 0, 0}).position("", 0.25f, {0, 0.06f, 0}).position("", 0.5f, {0, 0, 0}).position("", 0.75f, {0, 0.06f, 0}).position("", 1.0f, {0, 0, 0});
    eb::KeyframeClip idle("idle", 3.0f, eb::WrapMode::Loop);
    idle.rotationEuler("", 0, {0, 0, 0}).rotationEuler("", 1.5f, {3, 0, 0}).rotationEuler("", 3.0f, {0, 0, 0});
    bodyClips.addClip(walk);
    bodyClips.addClip(idle);
    f.controller->animationHolder = &body;

    auto& head = child(world, body, "MotherHead", {0, 1.75f, 0.05f});
    look(world, head, eb::PrimitiveShape::Sphere, {0, 0, 0}, {0.32f, 0.38f, 0.34f}, shape.skin);
    eb::KeyframeClip headClip("ManiacHeadAnim", 2.4f, eb::WrapMode::Loop);
    headClip.rotationEuler("", 0, {0, -12, 8}).rotationEuler("", 1.2f, {6, 12, -8}).rotationEuler("", 2.4f, {0, -12, 8});
    head.add<eb::ClipPlayer>().addClip(headClip);
    f.controller->monsterHeadAnim = &head;

    // The right arm swings from hanging down to level in front and back. Its hand is the
    // trigger volume that the player's health counts as a blow.
    auto& arm = child(world, root, "MotherArm", {0.38f, 1.45f, 0.1f});
    look(world, arm, eb::PrimitiveShape::Box, {0, 0, 0.7f}, {0.12f, 0.12f, 1.4f}, shape.skin);
    auto& armClips = arm.add<eb::ClipPlayer>();
    armClips.defaultFade = 0.2f;
    eb::KeyframeClip attack("Attack", 0.9f, eb::WrapMode::Loop);
    attack.rotationEuler("", 0, {80, 0, 0}).rotationEuler("", 0.35f, {-5, -8, 0}).rotationEuler("", 0.5f, {-5, -8, 0}).rotationEuler("", 0.9f, {80, 0, 0});
    eb::KeyframeClip rest("Rest", 0.1f, eb::WrapMode::Hold);
    rest.rotationEuler("", 0, {80, 0, 0}).rotationEuler("", 0.1f, {80, 0, 0});
    armClips.addClip(attack);
    armClips.addClip(rest);
    armClips.autoPlay = "Rest";
    arm.transform.setLocalEulerAngles({80, 0, 0});
    auto& hand = child(world, arm, "MotherHand", {0, 0, 0});
    hand.tag = "momRivHand";
    hand.add<eb::Collider>().makeBox({0.3f, 0.3f, 0.8f}, {0, 0, 1.1f}).makeTrigger().moves = true;
    f.controller->maniacHandSmash = &hand;
    f.strike = &hand;
    f.limb = &arm;
    auto& leftArm = child(world, root, "MotherLeftArm", {-0.38f, 1.45f, 0.1f});
    leftArm.transform.setLocalEulerAngles({75, 0, 0});
    look(world, leftArm, eb::PrimitiveShape::Box, {0, 0, 0.7f}, {0.12f, 0.12f, 1.4f}, shape.skin);

    auto& agent = *root.get<eb::NavAgent>();
    agent.speed = 2.0f;
    return f;
}

EnemyFigure buildBaby(eb::World& world, glm::vec3 position) {
    const Shape shape{"Baby", 0.6f, 0.55f, 0.45f, {0.85f, 0.75f, 0.72f, 1}, {0.9f, 0.88f, 0.8f, 1}, 3.0f};
    EnemyFigure f = common<AIfollow2, EnemyEye2>(world, position, shape);
    eb::SceneObject& root = *f.root;

    // A crawling body low to the floor.
    auto& body = child(world, root, "BabyBody", {0, 0, 0});
    look(world, body, eb::PrimitiveShape::Box, {0, 0.3f, -0.1f}, {0.45f, 0.35f, 0.7f}, shape.cloth);
    auto& bodyClips = body.add<eb::ClipPlayer>();
    eb::KeyframeClip walk("Walk", 0.6f, eb::WrapMode::Loop);
    walk.rotationEuler("", 0, {0, -6, -5}).rotationEuler("", 0.3f, {0, 6, 5}).rotationEuler("", 0.6f, {0, -6, -5});
    walk.position("", 0, {0, 0, 0}).position("", 0.15f, {0, 0.05f, 0}).position("", 0.3f, {0, 0, 0}).position("", 0.45f, {0, 0.05f, 0}).position("", 0.6f, {0, 0, 0});
    eb::KeyframeClip idle("idle", 2.0f, eb::WrapMode::Loop);
    idle.position("", 0, {0, 0, 0}).position("", 1.0f, {0, 0.03f, 0}).position("", 2.0f, {0, 0, 0});
    bodyClips.addClip(walk);
    bodyClips.addClip(idle);
    f.controller->animationHolder = &body;

    auto& head = child(world, body, "BabyHead", {0, 0.6f, 0.25f});
    look(world, head, eb::PrimitiveShape::Sphere, {0, 0, 0}, {0.4f, 0.38f, 0.4f}, shape.skin);
    eb::KeyframeClip headClip("ManiacBabyHeadAnim", 1.6f, eb::WrapMode::Loop);
    headClip.rotationEuler("", 0, {0, 0, -15}).rotationEuler("", 0.8f, {-8, 0, 15}).rotationEuler("", 1.6f, {0, 0, -15});
    head.add<eb::ClipPlayer>().addClip(headClip);
    f.controller->monsterHeadAnim = &head;

    // The jaw lunges forward and snaps back; its bite is the trigger volume.
    auto& jaw = child(world, root, "BabyJaw", {0, 0.5f, 0.35f});
    look(world, jaw, eb::PrimitiveShape::Box, {0, 0, 0.1f}, {0.3f, 0.1f, 0.25f}, {0.55f, 0.15f, 0.15f, 1});
    auto& jawClips = jaw.add<eb::ClipPlayer>();
    jawClips.defaultFade = 0.15f;
    eb::KeyframeClip attack("Attack", 0.7f, eb::WrapMode::Loop);
    attack.position("", 0, {0, 0.5f, 0.35f}).position("", 0.25f, {0, 0.6f, 1.05f}).position("", 0.35f, {0, 0.6f, 1.05f}).position("", 0.7f, {0, 0.5f, 0.35f});
    eb::KeyframeClip rest("Rest", 0.1f, eb::WrapMode::Hold);
    rest.position("", 0, {0, 0.5f, 0.35f}).position("", 0.1f, {0, 0.5f, 0.35f});
    jawClips.addClip(attack);
    jawClips.addClip(rest);
    jawClips.autoPlay = "Rest";
    auto& bite = child(world, jaw, "BabyBite", {0, 0, 0});
    bite.tag = "babyBite";
    bite.add<eb::Collider>().makeBox({0.4f, 0.4f, 0.4f}, {0, 0, 0.2f}).makeTrigger().moves = true;
    f.controller->maniacHandSmash = &bite;
    f.strike = &bite;
    f.limb = &jaw;

    auto& agent = *root.get<eb::NavAgent>();
    agent.speed = 2.5f;
    return f;
}

}  // namespace game
