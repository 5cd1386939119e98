#include "game/enemies/EnemySight.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/enemies/Chaser.h"

namespace game {

namespace {
constexpr float kAfterGlow = 10;  // seconds that seePlayerTemp stays up after a sighting

// The farthest a point of the collider's shape may lie from its object's origin, whatever its
// shape setting says (a character mover is a capsule), with room for rounding.
float reachOf(const eb::Collider& c) {
    const glm::vec3 scale = glm::abs(c.transform().lossyScale());
    const float s = std::max({scale.x, scale.y, scale.z});
    float extent = std::max({0.5f * glm::length(c.size), c.radius, 0.5f * c.height + c.radius});
    for (const glm::vec3& v : c.meshVertices) extent = std::max(extent, glm::length(v));
    return (glm::length(c.centre) + extent) * s * 1.001f + 1e-3f;
}
}  // namespace

bool EnemySight::mayMeetPlayer(glm::vec3 from, glm::vec3 along, float length) {
    eb::World& w = world();
    if (gatheredMade_ != w.objectsMade() || gatheredCount_ != w.objectCount()) {
        gatheredMade_ = w.objectsMade();
        gatheredCount_ = w.objectCount();
        playerColliders_.clear();
        for (const auto& object : w.objects())
            if (object->tag == "Player")
                for (const auto& c : object->components())
                    if (auto* collider = dynamic_cast<eb::Collider*>(c.get())) playerColliders_.emplace_back(collider);
    }
    const float axis = glm::length(along);
    if (!(axis > 0) || !std::isfinite(length) || !std::isfinite(axis) || !std::isfinite(from.x + from.y + from.z))
        return true;  // the cast itself says what is wrong
    const glm::vec3 unit = along / axis;
    for (const eb::Handle<eb::Collider>& handle : playerColliders_) {
        const eb::Collider* c = handle.get();
        if (!c) continue;
        const glm::vec3 centre = c->transform().position();
        const float t = std::clamp(glm::dot(centre - from, unit), 0.0f, std::max(length, 0.0f));
        const glm::vec3 nearest = from + unit * t;
        const float reach = reachOf(*c) + 1e-4f * std::abs(length);
        if (glm::dot(centre - nearest, centre - nearest) <= reach * reach) return true;
    }
    return false;
}

void EnemySight::fields(eb::FieldVisitor& f) {
    f.ref("target", target);
    f.ref("seePlayerAlarm", seePlayerAlarm);
    f.ref("animationHolder", animationHolder);
    f.field("robotIsDead", robotIsDead);
    f.field("seePlayerTemp", seePlayerTemp);
    f.field("seePlayerTimer", seePlayerTimer);
    f.field("eyeDistance", eyeDistance);
}

void EnemySight::frame() {
    // A dead eye's ray could only ever be ignored, so it is not cast.
    if (!robotIsDead) {
        const eb::Transform& eye = transform();
        const glm::vec3 from = eye.position(), along = eye.forward();
        const auto hit = mayMeetPlayer(from, along, eyeDistance)
                             ? world().system<eb::PhysicsWorld>().raycast(from, along, eyeDistance)
                             : std::nullopt;
        if (hit && hit->object->tag == "Player") {
            if (Chaser* enemy = alarmed()) enemy->seePlayer = true;
            // Written when the eye starts seeing him, not in every frame it goes on seeing him.
            if (!seePlayerTemp && *sightLog()) world().log.info(sightLog());
            seePlayerTemp = true;
            seePlayerTimer = kAfterGlow;
        }
    }
    if (seePlayerTemp) seePlayerTimer -= world().time.deltaTime;
    if (seePlayerTimer <= 0) {
        seePlayerTemp = false;
        seePlayerTimer = kAfterGlow;
    }
}

}  // namespace game
