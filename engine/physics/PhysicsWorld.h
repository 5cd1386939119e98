#pragma once
// The world's physics: gravity, ray and line casts, overlap tests, ignored collider pairs, and
// the fixed physics step that moves bodies and reports trigger and contact callbacks to the
// behaviours on both objects. Made on first use: world.system<eb::PhysicsWorld>().
//
//   auto& physics = world.system<eb::PhysicsWorld>();
//   if (auto hit = physics.raycast(eye, forward, 4.0f)) use(hit->object->tag);

#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/WorldSystem.h"

namespace eb {

class Collider;
class PhysicsScene;
class SceneObject;

struct RayHit {
    Collider* collider = nullptr;   // valid until its object is destroyed
    SceneObject* object = nullptr;
    glm::vec3 point{0, 0, 0};
    glm::vec3 normal{0, 1, 0};
    float distance = 0;
};

struct QueryOptions {
    bool hitTriggers = false;           // trigger volumes are passed through by default
    const Collider* ignore = nullptr;   // one collider to pass through (the caster's own)
};

class PhysicsWorld : public WorldSystem {
public:
    SystemPhase phase() const override { return SystemPhase::Physics; }
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    // Settings
    glm::vec3 gravity() const { return gravity_; }
    void setGravity(glm::vec3 gravity);

    // Queries. The nearest hit within maxDistance along a direction (normalised here; a zero
    // direction hits nothing). A ray that starts inside a collider passes out of it unhit.
    std::optional<RayHit> raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = kUnlimited,
                                  QueryOptions options = {});
    std::optional<RayHit> linecast(glm::vec3 from, glm::vec3 to, QueryOptions options = {});
    std::vector<Collider*> overlapSphere(glm::vec3 centre, float radius, QueryOptions options = {});
    std::vector<Collider*> overlapCapsule(glm::vec3 a, glm::vec3 b, float radius, QueryOptions options = {});

    // Ignored pairs: the two pass through each other (contacts, sweeps, triggers) until restored.
    void ignore(Collider& a, Collider& b, bool ignored = true);
    bool isIgnored(const Collider& a, const Collider& b) const;

    // Frame hook: one fixed step
    void physicsStep(float dt) override;

    // Engine use
    PhysicsScene& scene() { return *scene_; }

private:
    glm::vec3 gravity_{0, -9.81f, 0};
    std::unique_ptr<PhysicsScene> scene_;
};

}  // namespace eb
