// Building Bullet's objects from our colliders: shapes, groups, and when a change means a
// rebuild. Part of PhysicsScene (PhysicsScene.cpp holds the rest).
#include "engine/physics/PhysicsScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include "engine/core/World.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/ShapeCheck.h"

namespace eb {

using physics_detail::finite;
using physics_detail::format;
using physics_detail::settingsOf;

namespace {

// Returns the body that should drive this collider, or null. With two solid boxes on one object,
// the first in component order gets the body; the second gets null and becomes a Moving collider,
// because drivenObject() finds the body on its object.
RigidBody* bodyFor(const ColliderState& state) {
    const Collider& c = *state.collider;
    if (state.isMover || c.isTrigger) return nullptr;
    RigidBody* body = c.object().get<RigidBody>();
    if (!body || !body->isActiveAndEnabled()) return nullptr;
    // A body moves the first solid collider of its object; any others follow the transform.
    for (const auto& component : c.object().components()) {
        auto* other = dynamic_cast<Collider*>(component.get());
        if (!other || other->destroyRequested() || !other->isActiveAndEnabled() || other->isTrigger) continue;
        if (dynamic_cast<CharacterMover*>(other)) continue;
        return other == &c ? body : nullptr;
    }
    return nullptr;
}

// Looks at the object itself and every ancestor. A disabled RigidBody still counts, unlike in
// bodyFor(), so its collider becomes Moving and not Static.
bool drivenObject(const SceneObject& object) {
    if (object.drivenInHierarchy()) return true;  // moved by navigation or animation
    for (const Transform* t = &object.transform; t; t = t->parent())
        if (t->object().get<RigidBody>() || t->object().get<CharacterMover>()) return true;
    return false;
}

}  // namespace

// Brings the Bullet object in line with the collider as it is now: taken out, rebuilt, or just put
// back and moved.
void PhysicsScene::reconcile(ColliderState& state) {
    Collider& c = *state.collider;
    if (!c.isActiveAndEnabled() || c.destroyRequested()) {
        // The object is kept while the collider is off, so switching it on again needs no rebuild
        // if nothing else changed.
        removeFromWorld(state);
        return;
    }
    RigidBody* body = bodyFor(state);
    const bool kinematic = body && body->isKinematic;
    // Scale is compared because it is baked into the shape; position and rotation are not, since
    // syncPose() handles them. The last condition retries a collider whose shape was refused,
    // while one with a bad pose is not retried on that ground.
    const bool rebuild = !state.built || settingsOf(c) != state.settings || body != state.body ||
                         kinematic != state.kinematic || c.transform().lossyScale() != state.scale ||
                         (!state.object && !state.badPose);
    if (rebuild) {
        build(state);
        return;
    }
    addToWorld(state);
    syncPose(state, false);  // it may have been moved while it was off
}

// Replaces the Bullet object from scratch. On false the state is marked built but has no object,
// so addToWorld() ignores it.
bool PhysicsScene::build(ColliderState& state) {
    // Must come before state.body is reassigned: it unbinds the old body and saves its velocities,
    // which the new btRigidBody starts with below.
    destroyObject(state);
    Collider& c = *state.collider;
    const bool wasBuilt = state.built;
    const ColliderSettings before = state.settings;
    state.settings = settingsOf(c);
    state.built = true;
    state.valid = false;
    state.seenStep = false;
    // The flag keeps a state from entering unseen_ twice when it is rebuilt again before it is
    // cleared.
    if (!state.awaitingStep) {
        state.awaitingStep = true;
        unseen_.push_back(&state);
    }
    // Both are remembered so that reconcile() notices a change. The role below takes the first
    // match: mover, then body, then anything that may move, and Static only when nothing can move
    // it.
    state.body = bodyFor(state);
    state.kinematic = state.body && state.body->isKinematic;

    if (state.isMover)
        state.role = ColliderRole::Mover;
    else if (state.body)
        state.role = state.kinematic ? ColliderRole::Moving : ColliderRole::Body;
    else if (c.moves || state.promoted || drivenObject(c.object()))
        state.role = ColliderRole::Moving;
    else
        state.role = ColliderRole::Static;

    glm::vec3 position, scale;
    glm::quat rotation;
    if (!readPose(state, position, rotation, scale)) return false;
    state.scale = scale;

    std::string error;
    if (!buildShape(state, scale, error)) {
        // Logged once per refused set of settings, not on every retry.
        if (!wasBuilt || before != state.settings || state.valid)
            world_.log.error(describe(c) + ": " + error + "; collider ignored");
        return false;
    }
    state.valid = true;

    if (state.body) {
        RigidBody& rb = *state.body;
        float mass = 0;
        btVector3 inertia(0, 0, 0);
        if (!state.kinematic) {
            // A zero, negative, infinite or NaN mass becomes 1, because Bullet treats mass 0 as
            // immovable. Kinematic bodies keep the 0 on purpose.
            mass = rb.mass > 0 && std::isfinite(rb.mass) ? rb.mass : 1.0f;
            state.shape->calculateLocalInertia(mass, inertia);
        }
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, state.shape.get(), inertia);
        auto made = std::make_unique<btRigidBody>(info);
        if (state.kinematic) made->setCollisionFlags(made->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Carries the motion over a rebuild. The component keeps angular velocity in degrees,
        // Bullet in radians.
        made->setLinearVelocity(bt(rb.velocity_));
        made->setAngularVelocity(bt(glm::radians(rb.angularVelocity_)));
        state.object = std::move(made);
        rb.bound_ = &state;
        // The list stays sorted by serial, so its order does not depend on when bodies were
        // rebuilt: with 2 and 9 present, 5 goes back between them.
        rigidStates_.insert(std::lower_bound(rigidStates_.begin(), rigidStates_.end(), &state,
                                             [](const ColliderState* x, const ColliderState* y) { return x->serial < y->serial; }),
                            &state);
    } else {
        state.object = std::make_unique<btCollisionObject>();
        state.object->setCollisionShape(state.shape.get());
        const int flags = state.role == ColliderRole::Static ? btCollisionObject::CF_STATIC_OBJECT
                                                              : btCollisionObject::CF_KINEMATIC_OBJECT;
        state.object->setCollisionFlags(state.object->getCollisionFlags() | flags);
    }
    if (c.isTrigger)
        state.object->setCollisionFlags(state.object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // Static pieces sleep, so the step never refreshes their bounds; everything else stays awake.
    state.object->forceActivationState(state.role == ColliderRole::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    // gatherContactPairs() gets from a manifold back to the state through this pointer, so the
    // state must not move in memory while the object lives.
    state.object->setUserPointer(&state);
    state.object->setUserIndex3(state.isMover || rigid(state) ? 0 : kPlacedByScene);
    // Placed before addToWorld(), because Bullet computes the first broadphase bounds from the
    // pose on entry.
    placeShape(state, position, rotation);
    // The body was constructed at the origin, and its interpolation pose would otherwise still say
    // so.
    if (auto* rb = rigid(state)) rb->setInterpolationWorldTransform(rb->getWorldTransform());
    state.stamp = c.transform().chainStamp();

    // Ignore flags live on the Bullet objects and were lost with the old one, so they are set
    // again in both directions.
    for (ColliderState* partner : state.ignored)
        if (partner->object) {
            state.object->setIgnoreCollisionCheck(partner->object.get(), true);
            partner->object->setIgnoreCollisionCheck(state.object.get(), true);
        }
    addToWorld(state);
    return true;
}

bool PhysicsScene::buildShape(ColliderState& state, glm::vec3 scale, std::string& error) {
    const Collider& c = *state.collider;
    error = shapeProblem(c, scale, state.isMover);
    if (!error.empty()) return false;
    const glm::vec3 s = glm::abs(scale);
    // The old mesh shape points into meshArray, and that into meshPoints and meshIndices, so they
    // are released in this order before the buffers are refilled.
    state.shape.reset();
    state.meshArray.reset();
    const ColliderShape kind = state.isMover ? ColliderShape::Capsule : c.shape;
    switch (kind) {
        case ColliderShape::Box: {
            state.halfExtents = c.size * s * 0.5f;
            auto box = std::make_unique<btBoxShape>(bt(state.halfExtents));
            // The default margin would eat a thin wall from the inside.
            const float thinnest = std::min({state.halfExtents.x, state.halfExtents.y, state.halfExtents.z});
            // Half extents of 0.1 keep the margin at 0.04; a wall 0.02 thick has a half extent of
            // 0.01 and gets 0.005.
            box->setMargin(std::min(0.04f, thinnest * 0.5f));
            state.shape = std::move(box);
            break;
        }
        case ColliderShape::Sphere:
            state.shapeRadius = c.radius * std::max({s.x, s.y, s.z});
            state.shape = std::make_unique<btSphereShape>(state.shapeRadius);
            break;
        case ColliderShape::Capsule: {
            state.shapeRadius = c.radius * std::max(s.x, s.z);
            const float total = c.height * s.y;
            // Bullet's capsule height leaves out the caps. Radius 0.5 and height 2 at scale 2 give
            // radius 1, total 4 and half segment 1, so Bullet is given 2.
            state.halfSegment = std::max(0.0f, total * 0.5f - state.shapeRadius);
            state.shape = std::make_unique<btCapsuleShape>(state.shapeRadius, state.halfSegment * 2);
            break;
        }
        case ColliderShape::Mesh: {
            state.meshPoints.clear();
            state.meshIndices.clear();
            for (glm::vec3 v : c.meshVertices) {
                // The signed scale is used here, so a mirrored mesh really is mirrored; the other
                // shapes are symmetric and take the absolute value. The centre is baked into the
                // points too.
                const glm::vec3 p = (v + c.centre) * scale;
                state.meshPoints.insert(state.meshPoints.end(), {p.x, p.y, p.z});
            }
            for (std::uint32_t i : c.meshTriangles) state.meshIndices.push_back(static_cast<int>(i));
            btIndexedMesh part;
            part.m_numTriangles = static_cast<int>(state.meshIndices.size() / 3);
            // Bullet keeps these pointers and copies nothing, so meshIndices and meshPoints must
            // stay unchanged for as long as the shape exists.
            part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(state.meshIndices.data());
            part.m_triangleIndexStride = 3 * sizeof(int);
            part.m_numVertices = static_cast<int>(c.meshVertices.size());
            part.m_vertexBase = reinterpret_cast<const unsigned char*>(state.meshPoints.data());
            part.m_vertexStride = 3 * sizeof(btScalar);
            state.meshArray = std::make_unique<btTriangleIndexVertexArray>();
            state.meshArray->addIndexedMesh(part, PHY_INTEGER);
            state.shape = std::make_unique<btBvhTriangleMeshShape>(state.meshArray.get(), true);
            break;
        }
    }
    return true;
}

void PhysicsScene::destroyObject(ColliderState& state) {
    if (!state.object) return;
    removeFromWorld(state);
    // The body may already be bound to another collider's state, and then its velocities and
    // binding are not ours to touch.
    if (state.body && state.body->bound_ == &state) {
        if (auto* rb = rigid(state)) {
            state.body->velocity_ = gl(rb->getLinearVelocity());
            state.body->angularVelocity_ = glm::degrees(gl(rb->getAngularVelocity()));
        }
        state.body->bound_ = nullptr;
    }
    // Partners hold a raw pointer to this object in their ignore lists, which would dangle after
    // the reset.
    for (ColliderState* partner : state.ignored)
        if (partner->object) partner->object->setIgnoreCollisionCheck(state.object.get(), false);
    // Has to run while the object still exists, since rigid() looks at it. The resets then go from
    // user to used: object, shape, mesh array.
    if (rigid(state)) std::erase(rigidStates_, &state);
    state.object.reset();
    state.shape.reset();
    state.meshArray.reset();
    state.valid = false;
}

// Bullet pairs two objects only if each one's mask contains the other's group. Static and Moving
// therefore do not pair with each other, and a mover gets no pairs with static walls in the step.
void PhysicsScene::assignGroup(ColliderState& state) {
    using namespace group;
    const bool still = state.role == ColliderRole::Static;
    if (state.settings.isTrigger) {
        state.group = still ? kTrigger : kMovingTrigger;
        state.mask = still ? (kMoving | kBody | kMover | kMovingTrigger) : (kSolids | kTriggers);
        return;
    }
    switch (state.role) {
        case ColliderRole::Static: state.group = kStatic, state.mask = kBody | kMovingTrigger; break;
        case ColliderRole::Moving: state.group = kMoving, state.mask = kBody | kTriggers; break;
        case ColliderRole::Body: state.group = kBody, state.mask = kSolids | kTriggers; break;
        case ColliderRole::Mover: state.group = kMover, state.mask = kBody | kTriggers; break;
    }
}

void PhysicsScene::addToWorld(ColliderState& state) {
    // Repeated calls are harmless. The group is worked out afresh on every entry, which regroup()
    // relies on.
    if (!state.object || state.inWorld || state.badPose) return;
    assignGroup(state);
    if (auto* rb = rigid(state))
        dynamics_->addRigidBody(rb, state.group, state.mask);
    else
        dynamics_->addCollisionObject(state.object.get(), state.group, state.mask);
    // No island and no solver body: what Bullet's island manager would mark it with at each step.
    if (!rigid(state)) {
        state.object->setIslandTag(-1);
        state.object->setCompanionId(-2);
        state.object->setHitFraction(1);
    }
    state.inWorld = true;
}

void PhysicsScene::removeFromWorld(ColliderState& state) {
    if (!state.inWorld) return;
    if (auto* rb = rigid(state))
        dynamics_->removeRigidBody(rb);
    else
        dynamics_->removeCollisionObject(state.object.get());
    state.inWorld = false;
}

// Applies a role changed from Static to Moving without a rebuild. Bullet fixes group and mask when
// an object is added, so it has to leave and re-enter; one that was outside stays outside.
void PhysicsScene::regroup(ColliderState& state) {
    const bool wasIn = state.inWorld;
    removeFromWorld(state);
    if (state.object) {
        state.object->setCollisionFlags((state.object->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                        btCollisionObject::CF_KINEMATIC_OBJECT);
        // build() put static pieces to sleep, and a moving one must be awake for its bounds to be
        // refreshed.
        state.object->forceActivationState(DISABLE_DEACTIVATION);
    }
    if (wasIn) addToWorld(state);
}

}  // namespace eb
