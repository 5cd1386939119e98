/*
 * Builds keyframe clips in code from a name and an object's rest pose, and adds the wanted ones to
 * the ClipPlayer on the same object. When created() runs, each name in clips goes through make(),
 * which picks a builder: a swing, a fall, a bob or a sway. The pose at that moment counts as the
 * shut or resting one, so doors and leaves must be closed then.
 */
#include "game/level/AnimationClips.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/ClipPlayer.h"
#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace game {
namespace {

constexpr float kSwing = 100;      // degrees a door or a leaf opens
constexpr float kDoorSeconds = 1;  // one motion of a door
constexpr float kLeafSeconds = 0.7f;

glm::quat yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3{0, 1, 0}); }

// A door turns about its own pivot (its hinge) from shut to open or back.
eb::KeyframeClip swingAboutPivot(std::string name, const eb::Transform& rest, bool opening) {
    // Multiplying on the right turns about the door's own y axis. The rest pose is taken as shut
    // for both directions, so closing starts where opening ends: a door resting at 30 degrees
    // opens to -70.
    const glm::quat shut = rest.localRotation(), open = shut * yaw(-kSwing);
    eb::KeyframeClip clip(std::move(name), kDoorSeconds);
    clip.rotation("", 0, opening ? shut : open).rotation("", kDoorSeconds, opening ? open : shut);
    return clip;
}

// A leaf turns outwards about its outer edge: the left edge for a left leaf, else the right.
eb::KeyframeClip swingAboutEdge(std::string name, const eb::Transform& rest, bool left, bool opening) {
    const glm::vec3 p = rest.localPosition();
    const glm::quat q = rest.localRotation();
    // The position is the leaf's centre, so turning alone would spin it in place. The hinge lies
    // half a width away, taking the mesh as one unit wide before scaling.
    const float half = rest.localScale().x * 0.5f;
    const glm::vec3 toCentre{left ? half : -half, 0, 0};
    const glm::vec3 hinge = p - q * toCentre;
    const glm::quat swung = q * yaw(left ? -kSwing : kSwing);
    // Carries the centre round the hinge. An unrotated left leaf 0.6 wide at the origin has its
    // hinge at x = -0.3 and ends near (-0.35, 0, 0.30); a right leaf mirrors it, also towards +z.
    const glm::vec3 swungAt = hinge + swung * toCentre;
    eb::KeyframeClip clip(std::move(name), kLeafSeconds);
    clip.position("", 0, opening ? p : swungAt).position("", kLeafSeconds, opening ? swungAt : p);
    clip.rotation("", 0, opening ? q : swung).rotation("", kLeafSeconds, opening ? swung : q);
    return clip;
}

// A smashed door falls flat away from the blow.
eb::KeyframeClip fall(std::string name, const eb::Transform& rest) {
    const glm::quat q = rest.localRotation();
    eb::KeyframeClip clip(std::move(name), 0.6f);
    clip.rotation("", 0, q).rotation("", 0.6f, q * glm::angleAxis(glm::radians(-85.0f), glm::vec3{1, 0, 0}));
    return clip;
}

// Dips by depth at half time and ends where it began, so a loop repeats without a jump: from y
// 1.6, the head bob reaches 1.56 at 0.4 s and is back at 0.8 s.
eb::KeyframeClip bob(std::string name, const eb::Transform& rest, float seconds, float depth, eb::WrapMode wrap) {
    const glm::vec3 p = rest.localPosition();
    eb::KeyframeClip clip(std::move(name), seconds, wrap);
    clip.position("", 0, p).position("", seconds * 0.5f, p - glm::vec3{0, depth, 0}).position("", seconds, p);
    return clip;
}

// The angles are absolute and ignore the rest pose, so an object's own rotation in the scene does
// not shape this clip.
eb::KeyframeClip sway(std::string name, float seconds, glm::vec3 a, glm::vec3 b) {
    eb::KeyframeClip clip(std::move(name), seconds, eb::WrapMode::Loop);
    clip.rotationEuler("", 0, a).rotationEuler("", seconds * 0.5f, b).rotationEuler("", seconds, a);
    return clip;
}

}  // namespace

const std::vector<std::string_view>& AnimationClips::names() {
    // Keep in step with make(): a name added there must be listed here too. The views point at
    // literals, which live as long as the program.
    static const std::vector<std::string_view> all{
        "HeadBobAnimation", "FlashlightWalk",    "FlashlightIdle",    "DoorOpenR",         "DoorCloseR",
        "OpenEnterDoor",    "InnerDoorHOpen",    "InnerDoorVOpen",    "InnerDoorHClose",   "InnerDoorVClose",
        "DoorDead",         "InnerDoorVSmash",   "garderobVopen",     "garderobVclose",    "garderobHopen",
        "garderobHclose",   "cabinetVdoorOpen",  "cabinetVdoorClose", "cabinetHdoorOpen",  "cabinetHdoorClose",
        "LockerDoorOpen",   "LockerDoorClose",   "Walk",              "idle",              "Attack"};
    return all;
}

// Names match exactly, case included. The V leaves and the locker door hinge on the left, the H
// leaves on the right; the inner doors, V and H alike, turn about their pivot.
std::optional<eb::KeyframeClip> AnimationClips::make(std::string_view name, const eb::Transform& rest) {
    const std::string n(name);
    if (n == "HeadBobAnimation") return bob(n, rest, 0.8f, 0.04f, eb::WrapMode::Loop);
    if (n == "FlashlightWalk") return sway(n, 0.8f, {8, -2, 0}, {9, 2, 0});
    if (n == "FlashlightIdle") return sway(n, 3.0f, {8, 0, 0}, {8.5f, 0.5f, 0});  // aimed a little down
    if (n == "DoorOpenR" || n == "OpenEnterDoor" || n == "InnerDoorHOpen" || n == "InnerDoorVOpen")
        return swingAboutPivot(n, rest, true);
    if (n == "DoorCloseR" || n == "InnerDoorHClose" || n == "InnerDoorVClose") return swingAboutPivot(n, rest, false);
    if (n == "DoorDead" || n == "InnerDoorVSmash") return fall(n, rest);
    if (n == "garderobVopen" || n == "cabinetVdoorOpen" || n == "LockerDoorOpen") return swingAboutEdge(n, rest, true, true);
    if (n == "garderobVclose" || n == "cabinetVdoorClose" || n == "LockerDoorClose") return swingAboutEdge(n, rest, true, false);
    if (n == "garderobHopen" || n == "cabinetHdoorOpen") return swingAboutEdge(n, rest, false, true);
    if (n == "garderobHclose" || n == "cabinetHdoorClose") return swingAboutEdge(n, rest, false, false);
    if (n == "Walk") return bob(n, rest, 0.9f, 0.06f, eb::WrapMode::Loop);
    if (n == "idle") return bob(n, rest, 3.0f, 0.02f, eb::WrapMode::Loop);
    if (n == "Attack") return sway(n, 1.2f, {-8, 0, 0}, {-18, 0, 0});
    return std::nullopt;
}

void AnimationClips::fields(eb::FieldVisitor& f) { f.field("clips", clips); }

void AnimationClips::created() {
    auto* player = object().get<eb::ClipPlayer>();
    if (!player) {
        world().log.error("AnimationClips on '" + object().name + "' has no ClipPlayer beside it; no clips added");
        return;
    }
    for (const std::string& name : clips) {
        if (auto clip = make(name, object().transform))
            player->addClip(std::move(*clip));
        else
            world().log.error("AnimationClips on '" + object().name + "': no clip named '" + name + "'");
    }
}

}  // namespace game
