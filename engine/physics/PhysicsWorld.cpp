/*
 * Checks the arguments game code passes to the physics and hands them on to the PhysicsScene,
 * which owns the Bullet world. Overlap tests build a temporary Bullet shape on the stack and lend
 * it to the scene for one call. Ignored pairs are found through each collider's ColliderState,
 * which is null once the collider is destroyed.
 */
#include "engine/physics/PhysicsWorld.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/physics/PhysicsScene.h"

namespace eb {

namespace {

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : WorldSystem(world), scene_(std::make_unique<PhysicsScene>(world)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::setGravity(glm::vec3 gravity) {
    // Returning before either write keeps gravity_ and the scene on the same last good value.
    if (!finite(gravity)) {
        world_.log.error("physics gravity that is not a number ignored");
        return;
    }
    gravity_ = gravity;
    scene_->setGravity(gravity);
}

// ---- Queries -------------------------------------------------------------------------------

std::optional<RayHit> PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                            QueryOptions options) {
    return scene_->raycast(origin, direction, maxDistance, options);
}

std::optional<RayHit> PhysicsWorld::linecast(glm::vec3 from, glm::vec3 to, QueryOptions options) {
    // The length of the difference is the reach: from (0, 0, 0) to (0, 3, 4) casts 5 units.
    return scene_->raycast(from, to - from, glm::length(to - from), options);
}

std::vector<Collider*> PhysicsWorld::overlapSphere(glm::vec3 centre, float radius, QueryOptions options) {
    // !(radius > 0) is also true for NaN, which radius <= 0 would let through. A zero, negative or
    // infinite radius finds nothing quietly; only NaN or a bad centre is logged.
    if (!finite(centre) || !(radius > 0) || !std::isfinite(radius)) {
        if (!finite(centre) || std::isnan(radius)) world_.log.error("sphere overlap test with a NaN finds nothing");
        return {};
    }
    btSphereShape shape(radius);
    return scene_->overlap(shape, btTransform(btQuaternion::getIdentity(), PhysicsScene::bt(centre)), options);
}

std::vector<Collider*> PhysicsWorld::overlapCapsule(glm::vec3 a, glm::vec3 b, float radius, QueryOptions options) {
    if (!finite(a) || !finite(b) || !(radius > 0) || !std::isfinite(radius)) {
        if (!finite(a) || !finite(b) || std::isnan(radius)) world_.log.error("capsule overlap test with a NaN finds nothing");
        return {};
    }
    const glm::vec3 axis = b - a;
    const float length = glm::length(axis);
    // Bullet takes the distance between the cap centres, so a and b are the centres of the end
    // spheres: y 0 to 2 with radius 0.5 covers -0.5 to 2.5.
    btCapsuleShape shape(radius, length);
    // Bullet's capsule lies along y: turn y onto the axis.
    btQuaternion turn = btQuaternion::getIdentity();
    // Coinciding ends give no direction to divide out; the capsule is then a sphere and needs no
    // turn.
    if (length > 1e-6f) {
        const btVector3 from(0, 1, 0);
        const btVector3 to = PhysicsScene::bt(axis / length);
        const btVector3 cross = from.cross(to);
        // The cross product vanishes when the axis is parallel to y and cannot be normalised: up
        // needs no turn, down takes a half turn about x. An axis along x gives (0, 0, -1) and 90
        // degrees.
        if (cross.length2() > 1e-12f)
            turn = btQuaternion(cross.normalized(), from.angle(to));
        else if (to.y() < 0)
            turn = btQuaternion(btVector3(1, 0, 0), SIMD_PI);
    }
    return scene_->overlap(shape, btTransform(turn, PhysicsScene::bt((a + b) * 0.5f)), options);
}

// ---- Ignored pairs -------------------------------------------------------------------------

void PhysicsWorld::ignore(Collider& a, Collider& b, bool ignored) {
    ColliderState* sa = PhysicsScene::stateOf(a);
    ColliderState* sb = PhysicsScene::stateOf(b);
    if (!sa || !sb) {
        // Names the collider whose state is gone, or a when both are.
        world_.log.error("ignore pair: a collider on '" + (sa ? b : a).object().name + "' is already destroyed");
        return;
    }
    scene_->setIgnored(*sa, *sb, ignored);
}

bool PhysicsWorld::isIgnored(const Collider& a, const Collider& b) const {
    const ColliderState* sa = PhysicsScene::stateOf(a);
    const ColliderState* sb = PhysicsScene::stateOf(b);
    return sa && sb && PhysicsScene::isIgnored(*sa, *sb);
}

void PhysicsWorld::physicsStep(float dt) { scene_->step(dt); }

}  // namespace eb
