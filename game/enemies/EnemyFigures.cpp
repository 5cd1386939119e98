/*
 * Builds the mother and the baby as trees of scene objects with their clips, sounds and controller
 * wired up. common() makes what both share from a Shape; buildMother and buildBaby then hang on a
 * body whose parts move by their own clips. Movement is layered by parenting: the root travels,
 * the body sways on it, and the limb swings on the body with the striking volume at its end. The
 * builders hand the controller the parts it drives and return the main ones in an EnemyFigure.
 */
#include "game/enemies/EnemyFigures.h"

#include <string>
#include <vector>

#include "engine/animation/ClipPlayer.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/World.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "game/enemies/AIfollow.h"
#include "game/enemies/AIfollow2.h"
#include "game/enemies/EnemyEye.h"
#include "game/enemies/EnemyEye2.h"
#include "game/enemies/maniacBreath.h"
#include "game/enemies/maniacScream.h"
#include "game/level/ManiacArmSmash.h"

namespace game {

namespace {

// A part's picture under `parent`: one of the content's figure meshes, painted from the
// figure palette.
void look(eb::World& world, eb::SceneObject& parent, const char* mesh, glm::vec3 at = {0, 0, 0}, glm::vec3 turn = {0, 0, 0}) {
    // The mesh sits on a child of its own, so the offset and turn given here are kept while clips
    // or code move the parent.
    auto& o = world.create(parent.name + " look", &parent);
    o.transform.setLocalPosition(at);
    o.transform.setLocalEulerAngles(turn);
    auto& renderer = o.add<eb::MeshRenderer>(world.system<eb::MeshLibrary>().find(mesh));
    renderer.material.mainTexture = "figurePalette";
}

eb::SceneObject& child(eb::World& world, eb::SceneObject& parent, const std::string& name, glm::vec3 at) {
    auto& o = world.create(name, &parent);
    o.transform.setLocalPosition(at);
    return o;
}

// What common() needs to tell the figures apart: a name that prefixes the names of its parts,
// three heights above the root, and sound names to look up in the SoundLibrary. The pointers are
// read only while building, and both callers pass literals.
struct Shape {
    const char* name;          // "Mother", "Baby"
    float eyeHeight;
    float rayHeight;           // sight ray
    float doorRayHeight;
    const char* stepsWalk;     // sounds by content name
    const char* stepsFollow;
    const char* breathSlow;
    const char* breathFast;
    const char* seePlayer;
    const char* scream;
};

// What both figures share: the root with agent, source and controller, the eyes, the ray
// origins and the two sound holders.
template <class Controller, class Eye>
EnemyFigure common(eb::World& world, glm::vec3 position, const Shape& shape) {
    // Controller must convert to Chaser and Eye to EnemySight. The agent and the footstep source
    // go on the root before the controller, which takes its agent from there at start.
    EnemyFigure f;
    auto& sounds = world.system<eb::SoundLibrary>();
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
    controller.maniacFootstepsWalk = sounds.find(shape.stepsWalk);
    controller.maniacFootstepsFollow = sounds.find(shape.stepsFollow);

    // The back eye is the front one turned half round and set behind the middle, so the two rays
    // run in opposite directions from points 0.4 apart.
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
    breathing.breathSlow = sounds.find(shape.breathSlow);
    breathing.breathFast = sounds.find(shape.breathFast);
    controller.breathSoundHolder = &breath;
    auto& scream = child(world, root, n + "Scream", {0, shape.eyeHeight, 0});
    // Unlike breath and steps, the cry source is not set to loop; it also carries farthest, 60
    // against 25 and 30.
    scream.add<eb::SoundSource>().maxDistance = 60;
    auto& cries = scream.add<maniacScream>();
    cries.seePlayerSound = sounds.find(shape.seePlayer);
    cries.scream = sounds.find(shape.scream);
    controller.screamSoundHolder = &scream;
    return f;
}

}  // namespace

// AIfollow goes with EnemyEye, whose alarmed() looks for exactly that controller type; a
// mismatched pair would compile, yet its eyes would find nobody to alert.
EnemyFigure buildMother(eb::World& world, glm::vec3 position) {
    const Shape shape{"Mother", 1.5f, 1.4f, 1.1f, "momStepsWalk", "momStepsFollow", "breathSlow", "breathFast", "momSeePlayer", "momScream"};
    EnemyFigure f = common<AIfollow, EnemyEye>(world, position, shape);
    eb::SceneObject& root = *f.root;

    // Body: sways while walking, breathes while standing.
    auto& body = child(world, root, "MotherBody", {0, 0, 0});
    look(world, body, "motherBody");
    auto& bodyClips = body.add<eb::ClipPlayer>();
    // Each looping clip ends on the pose it starts with, so the wrap shows no jump. Here the tilt
    // swings from -3 to 3 and back once a second, while the body rises 0.05 twice, at 0.25 and
    // 0.75.
    eb::KeyframeClip walk("Walk", 1.0f, eb::WrapMode::Loop);
    walk.rotationEuler("", 0, {4, 0, -3}).rotationEuler("", 0.5f, {4, 0, 3}).rotationEuler("", 1.0f, {4, 0, -3});
    walk.position("", 0, {0, 0, 0}).position("", 0.25f, {0, 0.05f, 0}).position("", 0.5f, {0, 0, 0}).position("", 0.75f, {0, 0.05f, 0}).position("", 1.0f, {0, 0, 0});
    eb::KeyframeClip idle("idle", 3.0f, eb::WrapMode::Loop);
    idle.rotationEuler("", 0, {0, 0, 0}).rotationEuler("", 1.5f, {3, 0, 0}).rotationEuler("", 3.0f, {0, 0, 0});
    bodyClips.addClip(walk);
    bodyClips.addClip(idle);
    f.controller->animationHolder = &body;

    auto& head = child(world, body, "MotherHead", {0, 1.92f, 0});
    look(world, head, "motherHead");
    eb::KeyframeClip headClip("ManiacHeadAnim", 2.4f, eb::WrapMode::Loop);
    headClip.rotationEuler("", 0, {0, -12, 8}).rotationEuler("", 1.2f, {6, 12, -8}).rotationEuler("", 2.4f, {0, -12, 8});
    head.add<eb::ClipPlayer>().addClip(headClip);
    f.controller->monsterHeadAnim = &head;

    // The right arm hangs down; its attack reaches the shoulder forward and swings the arm up
    // to nearly level in front and back. The hand is the trigger volume the player's health
    // counts; it reaches a little past the fingers, as a swipe does.
    const glm::vec3 shoulder{0.32f, 1.68f, 0}, lunge{0.32f, 1.68f, 0.18f};
    auto& arm = child(world, body, "MotherArm", shoulder);
    look(world, arm, "motherArm");
    auto& armClips = arm.add<eb::ClipPlayer>();
    armClips.defaultFade = 0.2f;
    // One blow lasts 0.9 seconds: up by 0.35, held until 0.5, back by 0.9. The hand is 1.175 from
    // the shoulder, so at 80 degrees it is about 1.48 high (1.68 - 1.175 cos 80) and 1.3 in front
    // of the body's origin, against about 0.5 high when the arm hangs straight.
    eb::KeyframeClip attack("Attack", 0.9f, eb::WrapMode::Loop);
    attack.rotationEuler("", 0, {-10, 0, 0}).rotationEuler("", 0.35f, {-80, -8, 0}).rotationEuler("", 0.5f, {-80, -8, 0}).rotationEuler("", 0.9f, {-10, 0, 0});
    attack.position("", 0, shoulder).position("", 0.35f, lunge).position("", 0.5f, lunge).position("", 0.9f, shoulder);
    // Rest keys the position as well as the rotation because Attack moves both, so it brings the
    // shoulder back too.
    eb::KeyframeClip rest("Rest", 0.1f, eb::WrapMode::Hold);
    rest.rotationEuler("", 0, {0, 0, 0}).position("", 0, shoulder).rotationEuler("", 0.1f, {0, 0, 0}).position("", 0.1f, shoulder);
    armClips.addClip(attack);
    armClips.addClip(rest);
    armClips.autoPlay = "Rest";
    auto& hand = child(world, arm, "MotherHand", {0, -1.175f, 0});
    hand.tag = "momRivHand";
    hand.add<eb::Collider>().makeBox({0.3f, 0.65f, 0.3f}).makeTrigger().moves = true;
    hand.add<ManiacArmSmash>().smashSound = world.system<eb::SoundLibrary>().find("doorSmash");
    f.controller->maniacHandSmash = &hand;
    f.strike = &hand;
    f.limb = &arm;
    // Mirrored across the middle by the negated x. It has no clip player, so it keeps this slight
    // tilt and moves only with the body.
    auto& leftArm = child(world, body, "MotherLeftArm", {-shoulder.x, shoulder.y, shoulder.z});
    leftArm.transform.setLocalEulerAngles({-6, 0, -4});
    look(world, leftArm, "motherArm");

    auto& agent = *root.get<eb::NavAgent>();
    agent.speed = 2.0f;
    return f;
}

EnemyFigure buildBaby(eb::World& world, glm::vec3 position) {
    const Shape shape{"Baby", 0.45f, 0.4f, 0.35f, "babyCrawlWalk", "babyCrawlFollow", "babyBreathSlow", "babyBreathFast", "babySeePlayer", "babyScream"};
    EnemyFigure f = common<AIfollow2, EnemyEye2>(world, position, shape);
    eb::SceneObject& root = *f.root;

    // A body on all fours, rocking as it crawls; its arms paw the floor.
    auto& body = child(world, root, "BabyBody", {0, 0, 0});
    look(world, body, "babyBody");
    auto& bodyClips = body.add<eb::ClipPlayer>();
    eb::KeyframeClip walk("Walk", 0.6f, eb::WrapMode::Loop);
    walk.rotationEuler("", 0, {0, -6, -5}).rotationEuler("", 0.3f, {0, 6, 5}).rotationEuler("", 0.6f, {0, -6, -5});
    walk.position("", 0, {0, 0, 0}).position("", 0.15f, {0, 0.04f, 0}).position("", 0.3f, {0, 0, 0}).position("", 0.45f, {0, 0.04f, 0}).position("", 0.6f, {0, 0, 0});
    eb::KeyframeClip idle("idle", 2.0f, eb::WrapMode::Loop);
    idle.position("", 0, {0, 0, 0}).position("", 1.0f, {0, 0.02f, 0}).position("", 2.0f, {0, 0, 0});
    bodyClips.addClip(walk);
    bodyClips.addClip(idle);
    f.controller->animationHolder = &body;
    // side is 1 for the right arm and -1 for the left, which puts them at x 0.13 and -0.13. The
    // arms have no clips and rock with the body.
    for (const float side : {1.0f, -1.0f}) {
        auto& pawArm = child(world, body, side > 0 ? "BabyRightArm" : "BabyLeftArm", {0.13f * side, 0.32f, 0.12f});
        pawArm.transform.setLocalEulerAngles({-15, 0, 0});
        look(world, pawArm, "babyArm");
    }

    // The neck stretches the head out to bite: the bite is the trigger volume at its mouth.
    const glm::vec3 neckAt{0, 0.36f, 0.18f}, reach{0, 0.42f, 0.95f};
    auto& neck = child(world, body, "BabyNeck", neckAt);
    auto& neckClips = neck.add<eb::ClipPlayer>();
    neckClips.defaultFade = 0.15f;
    // The blow is a thrust, so only the position is keyed. The bite volume lies 0.2 ahead of the
    // neck, so its centre goes from 0.38 to 1.15 in front of the body's origin (0.18 + 0.2, then
    // 0.95 + 0.2), and the far face of its 0.35 box reaches 1.325. The neck stays out from 0.25 to
    // 0.35 seconds.
    eb::KeyframeClip attack("Attack", 0.7f, eb::WrapMode::Loop);
    attack.position("", 0, neckAt).position("", 0.25f, reach).position("", 0.35f, reach).position("", 0.7f, neckAt);
    eb::KeyframeClip rest("Rest", 0.1f, eb::WrapMode::Hold);
    rest.position("", 0, neckAt).position("", 0.1f, neckAt);
    neckClips.addClip(attack);
    neckClips.addClip(rest);
    neckClips.autoPlay = "Rest";

    auto& head = child(world, neck, "BabyHead", {0, 0, 0});
    look(world, head, "babyHead");
    eb::KeyframeClip headClip("ManiacBabyHeadAnim", 1.6f, eb::WrapMode::Loop);
    headClip.rotationEuler("", 0, {0, 0, -15}).rotationEuler("", 0.8f, {-8, 0, 15}).rotationEuler("", 1.6f, {0, 0, -15});
    head.add<eb::ClipPlayer>().addClip(headClip);
    f.controller->monsterHeadAnim = &head;
    auto& jaw = child(world, head, "BabyJaw", {0, 0.04f, 0.06f});
    jaw.transform.setLocalEulerAngles({28, 0, 0});  // hanging open
    look(world, jaw, "babyJaw");

    // The bite hangs on the neck and not on the head, so the head's roll does not swing the volume
    // about.
    auto& bite = child(world, neck, "BabyBite", {0, 0.05f, 0.2f});
    bite.tag = "babyBite";
    bite.add<eb::Collider>().makeBox({0.35f, 0.35f, 0.35f}).makeTrigger().moves = true;
    bite.add<ManiacArmSmash>().smashSound = world.system<eb::SoundLibrary>().find("doorSmash");
    f.controller->maniacHandSmash = &bite;
    f.strike = &bite;
    f.limb = &neck;

    auto& agent = *root.get<eb::NavAgent>();
    agent.speed = 2.5f;
    return f;
}

}  // namespace game
