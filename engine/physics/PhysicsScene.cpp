#include "engine/physics/PhysicsScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include "engine/core/World.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/ShapeCheck.h"

// Contents: set-up · colliders and bodies · poses · sync · ignored pairs · the step · mover
// helpers. Building Bullet objects from colliders is in PhysicsBuild.cpp, the queries in
// PhysicsQueries.cpp, the contact reports in PhysicsContacts.cpp.

namespace eb {

namespace {

using physics_detail::finite;
using physics_detail::format;
using physics_detail::sameHierarchy;
using physics_detail::settingsOf;



// Colliders of one object or hierarchy never meet: a player's own trigger around its capsule,
// an enemy's arm at its body. Refused here, Bullet never tests the pair at all.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // Both sides must accept each other. The masks in assignGroup therefore have to be kept
        // symmetric: a group added to one side alone still gives no pair.
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) || !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        const auto* a = static_cast<const ColliderState*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
        const auto* b = static_cast<const ColliderState*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
        if (!a || !b || !a->collider || !b->collider) return true;
        return !sameHierarchy(a->collider->object(), b->collider->object());
    }
};

// The narrow phase, skipped for a trigger pair whose two colliders were both last placed before
// the previous step began: that step (or one before it) saw the same poses, and the pair's
// contacts are still those. Bodies and movers are placed outside our sight (the solver, the
// mover's own sweeps), so their pairs always run.
// The object itself says whether the scene places it (user index 3) and the low bits of the
// step it was last placed in (user index 2), so the test reads nothing but the object.
bool unmoved(const btCollisionObject& object, std::uint64_t step) {
    return object.getUserIndex3() == kPlacedByScene &&
           static_cast<std::uint32_t>(step) - static_cast<std::uint32_t>(object.getUserIndex2()) > 1;
}

void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    // Without an algorithm the pair has no earlier result to reuse: it is new, or setIgnored has
    // just cleaned its cache. It must then go through the full test even if neither side moved.
    if (pair.m_algorithm) {
        const auto& o0 = *static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto& o1 = *static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        const bool trigger = !o0.hasContactResponse() || !o1.hasContactResponse();
        // The cast holds because StepDispatcher's own constructor installs this callback.
        // Installing it on a plain btCollisionDispatcher would read a counter that isn't there.
        const std::uint64_t step = static_cast<const StepDispatcher&>(dispatcher).steps;
        if (trigger && unmoved(o0, step) && unmoved(o1, step)) return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

std::uint64_t serialOf(const btCollisionObject* object) {
    const auto* state = static_cast<const ColliderState*>(object->getUserPointer());
    return state ? state->serial : 0;
}

// Bullet solves a body's contacts in the order its pair cache found them, and that order
// follows the broadphase's own bookkeeping. Sorted by the colliders' creation order, the same
// contacts are solved alike however their pairs were found.
class OrderedSolver : public btSequentialImpulseConstraintSolver {
public:
    btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                        btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
                        btIDebugDraw* debugDrawer, btDispatcher* dispatcher) override {
        auto key = [](const btPersistentManifold* m) {
            const std::uint64_t a = serialOf(m->getBody0()), b = serialOf(m->getBody1());
            return std::pair(std::min(a, b), std::max(a, b));
        };
        std::stable_sort(manifolds, manifolds + numManifolds,
                         [&](const btPersistentManifold* x, const btPersistentManifold* y) { return key(x) < key(y); });
        return btSequentialImpulseConstraintSolver::solveGroup(bodies, numBodies, manifolds, numManifolds, constraints,
                                                               numConstraints, info, debugDrawer, dispatcher);
    }
};

// Bullet's island manager numbers every collision object for the islands at each step, and
// marks each static or kinematic one as having no island and no solver body. Only simulated
// bodies have islands: they are numbered here in the world's order, as Bullet numbers them;
// kinematic bodies are marked again each step (the solver gives them a solver body), and every
// other object is marked once, as it joins the world (addToWorld).
class BodyIslands : public btSimulationIslandManager {
public:
    explicit BodyIslands(const btAlignedObjectArray<btRigidBody*>& bodies) : bodies_(bodies) {}

    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override {
        simulated_.clear();
        for (int i = 0; i < bodies_.size(); ++i) {
            btRigidBody* body = bodies_[i];
            body->setCompanionId(-1);
            body->setHitFraction(1);
            if (!body->isStaticOrKinematicObject()) simulated_.push_back(body);
        }
        std::sort(simulated_.begin(), simulated_.end(), [](const btRigidBody* x, const btRigidBody* y) {
            return x->getWorldArrayIndex() < y->getWorldArrayIndex();
        });
        for (std::size_t i = 0; i < simulated_.size(); ++i) simulated_[i]->setIslandTag(static_cast<int>(i));
        initUnionFind(static_cast<int>(simulated_.size()));
        findUnions(dispatcher, world);
    }

    void storeIslandActivationState(btCollisionWorld*) override {
        for (std::size_t i = 0; i < simulated_.size(); ++i) {
            const int index = static_cast<int>(i);
            simulated_[i]->setIslandTag(getUnionFind().find(index));
            getUnionFind().getElement(index).m_sz = simulated_[i]->getWorldArrayIndex();
            simulated_[i]->setCompanionId(-1);
        }
        for (int i = 0; i < bodies_.size(); ++i)
            if (bodies_[i]->isStaticOrKinematicObject()) {
                bodies_[i]->setIslandTag(-1);
                bodies_[i]->setCompanionId(-2);
            }
    }

private:
    const btAlignedObjectArray<btRigidBody*>& bodies_;  // the world's rigid bodies that are not static
    std::vector<btRigidBody*> simulated_;
};

// Bullet's world, refreshing at each step the bounds of what the step itself moves: the
// simulated bodies, and the movers, which also push out of geometry in their own queries.
// Everything else is placed by the scene, which refreshes its bounds when it moves; a door that
// stands still costs the step nothing. (Bullet would refresh every collider that is awake.)
class SceneDynamics : public btDiscreteDynamicsWorld {
public:
    SceneDynamics(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* configuration, const std::vector<ColliderState*>& bodies,
                  const std::vector<ColliderState*>& movers)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), bodies_(bodies), movers_(movers) {
        // Made and freed as Bullet makes and frees its own.
        m_islandManager->~btSimulationIslandManager();
        btAlignedFree(m_islandManager);
        m_islandManager = new (btAlignedAlloc(sizeof(BodyIslands), 16)) BodyIslands(m_nonStaticRigidBodies);
    }

    void updateAabbs() override {
        for (const std::vector<ColliderState*>* list : {&bodies_, &movers_})
            for (ColliderState* s : *list)
                if (s->inWorld && (s->role == ColliderRole::Body || s->role == ColliderRole::Mover))
                    updateSingleAabb(s->object.get());
    }

    // Bullet walks every collision object for the kinematic bodies; ours are in the list.
    void saveKinematicState(btScalar timeStep) override {
        for (ColliderState* s : bodies_)
            if (auto* rb = PhysicsScene::rigid(*s); rb && s->inWorld && rb->isKinematicObject() &&
                                                    rb->getActivationState() != ISLAND_SLEEPING)
                rb->saveKinematicState(timeStep);
    }

private:
    const std::vector<ColliderState*>& bodies_;
    const std::vector<ColliderState*>& movers_;
};

}  // namespace

StepDispatcher::StepDispatcher(btCollisionConfiguration* configuration) : btCollisionDispatcher(configuration) {
    setNearCallback(nearCallback);
}

// ---- Set-up --------------------------------------------------------------------------------

PhysicsScene::PhysicsScene(World& world) : world_(world) {
    // Bullet's default pools hold 4096 contact manifolds and pair algorithms (4 MB made up
    // front); a level touches a few dozen pairs at once, and past the pools Bullet allocates.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 512;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher_ = std::make_unique<StepDispatcher>(configuration_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<OrderedSolver>();
    dynamics_ = std::make_unique<SceneDynamics>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                configuration_.get(), rigidStates_, moverStates_);
    dynamics_->setGravity(bt(gravity_));
    pairFilter_ = std::make_unique<PairFilter>();
    dynamics_->getPairCache()->setOverlapFilterCallback(pairFilter_.get());
    world_.recordMoves();
}

// Runs while the Bullet world still exists, so each object can be taken out of it properly.
// destroyObject also hands live velocities back to the bodies, and clearing state_ and bound_
// keeps colliders and bodies that outlive the scene from following dangling pointers.
PhysicsScene::~PhysicsScene() {
    for (auto& s : states_) {
        destroyObject(*s);
        if (s->collider) s->collider->state_ = nullptr;
    }
    for (RigidBody* b : bodies_) b->bound_ = nullptr;
}

namespace physics_detail {

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool finite(const glm::quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

std::string format(glm::vec3 v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%g, %g, %g)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return text;
}

// Snapshot of the fields that shape a collider, compared later to find edits nobody announced.
// Meshes are compared by their vertex and index counts, so a mesh edited in place with the same
// counts looks unchanged here; refreshNow rebuilds regardless.
ColliderSettings settingsOf(const Collider& c) {

    ColliderSettings s;
    s.shape = c.shape;
    s.centre = c.centre;
    s.size = c.size;
    s.radius = c.radius;
    s.height = c.height;
    s.isTrigger = c.isTrigger;
    s.moves = c.moves;
    s.meshVertices = c.meshVertices.size();
    s.meshTriangles = c.meshTriangles.size();
    return s;
}

// True for the same object or when one is an ancestor of the other. Siblings do not count: a hand
// under an arm matches the arm, but two arms under one torso don't match each other.
bool sameHierarchy(const SceneObject& a, const SceneObject& b) {
    return &a == &b || a.transform.isDescendantOf(b.transform) || b.transform.isDescendantOf(a.transform);
}

}  // namespace physics_detail

std::string PhysicsScene::describe(const Collider& c) {
    const char* kind = dynamic_cast<const CharacterMover*>(&c) ? "CharacterMover" : "Collider";
    return c.describe(kind);
}

// ---- Colliders and bodies ------------------------------------------------------------------

ColliderState* PhysicsScene::add(Collider& collider) {
    auto state = std::make_unique<ColliderState>();
    state->collider = &collider;
    state->transform = &collider.transform();
    state->serial = nextSerial_++;
    state->isMover = dynamic_cast<CharacterMover*>(&collider) != nullptr;
    ColliderState* raw = state.get();
    if (raw->isMover) moverStates_.push_back(raw);
    byTransform_[raw->transform].push_back(raw);
    states_.push_back(std::move(state));
    changed(*raw);
    return raw;
}

void PhysicsScene::settingsChanged(ColliderState& state) {
    if (state.settingsWritten) return;
    state.settingsWritten = true;
    settingsWritten_.push_back(&state);
}

// Queues a state for the next processPending. The pending flag keeps it in the list at most once,
// however many edits arrive before then.
void PhysicsScene::changed(ColliderState& state) {
    if (state.pending) return;
    state.pending = true;
    pending_.push_back(&state);
}

void PhysicsScene::remove(ColliderState& state, bool reportExits) {
    destroyObject(state);
    // Pairs with a destroyed collider end here: only their exit is reported, to both sides.
    std::vector<ContactPair> ended;
    for (const ContactPair& t : pairs_)
        if (t.a == &state || t.b == &state) ended.push_back(t);
    std::erase_if(pairs_, [&](const ContactPair& t) { return t.a == &state || t.b == &state; });
    if (reportExits)
        for (const ContactPair& t : ended) report(t, Event::End, true);

    for (ColliderState* partner : state.ignored) std::erase(partner->ignored, &state);
    state.ignored.clear();
    std::erase(pending_, &state);
    if (state.awaitingStep) std::erase(unseen_, &state);
    if (state.settingsWritten) std::erase(settingsWritten_, &state);
    if (state.isMover) std::erase(moverStates_, &state);
    if (const auto mine = byTransform_.find(state.transform); mine != byTransform_.end()) {
        std::erase(mine->second, &state);
        if (mine->second.empty()) byTransform_.erase(mine);
    }
    state.collider = nullptr;
    std::erase_if(states_, [&](const auto& s) { return s.get() == &state; });
}

// Rebuilds at once instead of at the next pass. Clearing built forces reconcile into build even
// when the settings compare equal, and leaving the queue avoids doing the work twice.
void PhysicsScene::refreshNow(ColliderState& state) {
    state.built = false;
    if (state.pending) {
        state.pending = false;
        std::erase(pending_, &state);
    }
    reconcile(state);
}

void PhysicsScene::addBody(RigidBody& body) {
    bodies_.push_back(&body);
    // The body isn't tied to a collider here. That happens in build, once the queued colliders are
    // reconciled and bodyFor picks one.
    bodyChanged(body.object());
}

void PhysicsScene::removeBody(RigidBody& body) {
    std::erase(bodies_, &body);
    for (auto& s : states_) {
        if (s->body != &body) continue;
        // Must come before body is cleared: destroyObject copies the last velocities through that
        // pointer. The collider is then queued to come back without this body.
        destroyObject(*s);
        s->body = nullptr;
        s->built = false;
        changed(*s);
    }
    body.bound_ = nullptr;
}

void PhysicsScene::bodyChanged(SceneObject& object) {
    for (const auto& c : object.components())
        if (auto* collider = dynamic_cast<Collider*>(c.get()); collider && collider->state_) changed(*collider->state_);
}

// ---- Poses ---------------------------------------------------------------------------------

bool PhysicsScene::readPose(ColliderState& state, glm::vec3& position, glm::quat& rotation, glm::vec3& scale) {
    const Transform& t = state.collider->transform();
    position = t.position();
    rotation = t.rotation();
    scale = t.lossyScale();
    if (finite(position) && finite(rotation) && finite(scale)) {
        state.badPose = false;
        return true;
    }
    if (!state.badPose)
        world_.log.error(describe(*state.collider) + ": its transform holds a NaN or infinity (position " +
                         format(position) + "); collider ignored until it is valid");
    state.badPose = true;
    removeFromWorld(state);
    return false;
}

void PhysicsScene::placeShape(ColliderState& state, glm::vec3 objectPosition, glm::quat objectRotation) {
    const Collider& c = *state.collider;
    state.objectPosition = objectPosition;
    state.objectRotation = objectRotation;
    // A mesh carries its offset in its points; a mover's capsule always stands upright.
    const glm::vec3 offset = c.shape == ColliderShape::Mesh && !state.isMover ? glm::vec3(0) : c.centre * state.scale;
    state.position = objectPosition + objectRotation * offset;
    state.rotation = state.isMover ? glm::quat(1, 0, 0, 0) : objectRotation;
    if (state.object) state.object->setWorldTransform(btTransform(bt(state.rotation), bt(state.position)));
    state.placedAt = dispatcher_->steps;
    if (state.object) state.object->setUserIndex2(static_cast<int>(static_cast<std::uint32_t>(state.placedAt)));
}

void PhysicsScene::syncPose(ColliderState& state, bool force) {
    const bool wasBad = state.badPose;
    glm::vec3 position, scale;
    glm::quat rotation;
    if (!readPose(state, position, rotation, scale)) return;
    if (wasBad || scale != state.scale || !state.object) {
        changed(state);  // rebuilt (and put back) by the pending pass
        return;
    }
    const bool moved = position != state.objectPosition || rotation != state.objectRotation;
    if (!moved && !force) {
        state.stamp = state.collider->transform().chainStamp();
        return;
    }
    if (state.role == ColliderRole::Static && state.seenStep && moved) {
        // Static geometry that moves after the first step is a moving collider from now on.
        state.promoted = true;
        state.role = ColliderRole::Moving;
        regroup(state);
    }
    placeShape(state, position, rotation);
    if (auto* rb = rigid(state); rb && state.role == ColliderRole::Body) {
        // Code moved a simulated body: it goes there and keeps its velocity.
        rb->setInterpolationWorldTransform(rb->getWorldTransform());
        rb->activate(true);
    }
    if (state.inWorld) dynamics_->updateSingleAabb(state.object.get());
    state.stamp = state.collider->transform().chainStamp();
}

// ---- Sync ----------------------------------------------------------------------------------

void PhysicsScene::syncMoved() {
    std::vector<Transform*>& moved = world_.movedTransforms();
    if (moved.empty()) return;
    // The colliders on what moved and below it, in creation order as a walk of all would meet
    // them; in the world (so shown and enabled) or waiting for a valid pose: the rest are pending.
    // Many moved (enemies at their clips, a level of few colliders): one look at every collider
    // costs less than walking below each of them.
    if (moved.size() * 4 > states_.size()) {
        Transform::forgetMoved(moved);
        for (auto& s : states_)
            if ((s->inWorld || s->badPose) && s->transform->chainStamp() != s->stamp) syncPose(*s, false);
        return;
    }
    movedStates_.clear();
    for (Transform* t : moved) collectSubtree(*t, movedStates_);
    Transform::forgetMoved(moved);
    std::sort(movedStates_.begin(), movedStates_.end(),
              [](const ColliderState* x, const ColliderState* y) { return x->serial < y->serial; });
    movedStates_.erase(std::unique(movedStates_.begin(), movedStates_.end()), movedStates_.end());
    for (ColliderState* s : movedStates_)
        if ((s->inWorld || s->badPose) && s->transform->chainStamp() != s->stamp) syncPose(*s, false);
}

void PhysicsScene::collectSubtree(const Transform& root, std::vector<ColliderState*>& out) const {
    walk_.clear();
    walk_.push_back(&root);
    while (!walk_.empty()) {
        const Transform* t = walk_.back();
        walk_.pop_back();
        if (const auto found = byTransform_.find(t); found != byTransform_.end())
            out.insert(out.end(), found->second.begin(), found->second.end());
        walk_.insert(walk_.end(), t->children().begin(), t->children().end());
    }
}

void PhysicsScene::processPending() {
    // Reconciling never adds to the list, but a rebuild may log, and logging calls nothing back.
    while (!pending_.empty()) {
        // The batch is swapped out first, so states queued during the pass land in a fresh list
        // and get another turn. That happens when a bad pose has become valid: syncPose queues the
        // state, and the next round rebuilds it or puts it back.
        std::vector<ColliderState*> batch;
        batch.swap(pending_);
        for (ColliderState* s : batch) {
            s->pending = false;
            reconcile(*s);
        }
    }
}

void PhysicsScene::syncForQuery() {
    syncMoved();
    processPending();
}

void PhysicsScene::syncAll() {
    // Only colliders whose settings were set since the last step can differ from what was built.
    for (ColliderState* s : settingsWritten_) {
        s->settingsWritten = false;
        if (s->built && !s->pending && settingsOf(*s->collider) != s->settings) changed(*s);
    }
    settingsWritten_.clear();
    syncForQuery();
}


// ---- Ignored pairs -------------------------------------------------------------------------

bool PhysicsScene::isIgnored(const ColliderState& a, const ColliderState& b) {
    // Looking at one side is enough, because setIgnored and remove keep both lists mirrored.
    return std::find(a.ignored.begin(), a.ignored.end(), &b) != a.ignored.end();
}

void PhysicsScene::setIgnored(ColliderState& a, ColliderState& b, bool ignored) {
    // Leaving early when nothing changes keeps duplicates out of the lists, so a single erase
    // undoes a single ignore.
    if (&a == &b || isIgnored(a, b) == ignored) return;
    if (ignored) {
        a.ignored.push_back(&b);
        b.ignored.push_back(&a);
    } else {
        std::erase(a.ignored, &b);
        std::erase(b.ignored, &a);
    }
    if (a.object && b.object) {
        a.object->setIgnoreCollisionCheck(b.object.get(), ignored);
        b.object->setIgnoreCollisionCheck(a.object.get(), ignored);
    }
    // Drop the pair's cached contacts, so an ignored pair stops touching at the next step.
    for (ColliderState* s : {&a, &b})
        if (s->inWorld && s->object->getBroadphaseHandle())
            dynamics_->getPairCache()->cleanProxyFromPairs(s->object->getBroadphaseHandle(), dispatcher_.get());
}

// ---- The step and its reports --------------------------------------------------------------

void PhysicsScene::setGravity(glm::vec3 gravity) {
    gravity_ = gravity;
    // Bodies that applyBodySettings has marked to disregard world gravity don't hear this call;
    // they get the new value from gravity_ at the next step.
    dynamics_->setGravity(bt(gravity));
}

void PhysicsScene::applyBodySettings() {
    for (RigidBody* body : bodies_) {
        if (!body->isActiveAndEnabled()) continue;
        ColliderState* state = body->bound_;
        if (!state) {
            if (!body->warned_) {
                world_.log.warning(body->describe("RigidBody") + " has no solid collider to move");
                body->warned_ = true;
            }
            continue;
        }
        if (state->kinematic != body->isKinematic) {
            // Changing between kinematic and simulated needs a different object. The
            // processPending that follows in step rebuilds it before the simulation runs.
            changed(*state);
            continue;
        }
        auto* rb = rigid(*state);
        if (!rb || state->kinematic) continue;
        float mass = body->mass;
        // Written as a negated comparison so that NaN is caught too. warned_ is shared with the
        // missing collider message, so a body logs one of the two, once.
        if (!(mass > 0) || !std::isfinite(mass)) {
            if (!body->warned_) {
                world_.log.error(body->describe("RigidBody") + ": mass must be above zero, got " +
                                 std::to_string(mass) + "; using 1");
                body->warned_ = true;
            }
            mass = 1;
        }
        // Inertia is recomputed just when the mass has really changed. Going from 2 to 4 compares
        // 0.5 with 0.25 and updates; an untouched mass falls under the threshold.
        if (std::abs(rb->getInvMass() - 1.0f / mass) > 1e-6f) {
            btVector3 inertia(0, 0, 0);
            state->shape->calculateLocalInertia(mass, inertia);
            rb->setMassProps(mass, inertia);
            rb->updateInertiaTensor();
        }
        rb->setDamping(std::clamp(body->linearDamping, 0.0f, 1.0f), std::clamp(body->angularDamping, 0.0f, 1.0f));
        rb->setAngularFactor(body->freezeRotation ? 0.0f : 1.0f);
        // The zero angular factor blocks new spin but leaves existing spin turning, so that is
        // cleared as well.
        if (body->freezeRotation) rb->setAngularVelocity(btVector3(0, 0, 0));
        // Without this flag Bullet would overwrite the per-body gravity set next whenever the
        // world's gravity is set.
        rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb->setGravity(body->useGravity ? bt(gravity_) : btVector3(0, 0, 0));
    }
}

void PhysicsScene::writeBackBodies() {
    for (ColliderState* s : rigidStates_) {
        if (s->role != ColliderRole::Body || !s->inWorld) continue;
        const btTransform& pose = s->object->getWorldTransform();
        const glm::quat rotation = gl(pose.getRotation());
        const Collider& c = *s->collider;
        const glm::vec3 position = gl(pose.getOrigin()) - rotation * (c.centre * s->scale);
        if (!finite(position) || !finite(rotation)) continue;
        Transform& t = s->collider->transform();
        t.setPosition(position);
        t.setRotation(rotation);
        s->objectPosition = position;
        s->objectRotation = rotation;
        s->position = gl(pose.getOrigin());
        s->rotation = rotation;
        s->stamp = t.chainStamp();
    }
}

void PhysicsScene::step(float dt) {
    syncAll();
    applyBodySettings();
    processPending();
    // Only what was built since the last step, and the rigid bodies, need a look here.
    std::erase_if(unseen_, [](ColliderState* s) {
        if (!s->inWorld) return false;
        s->seenStep = true;
        s->awaitingStep = false;
        return true;
    });
    for (ColliderState* s : rigidStates_)
        if (s->inWorld) s->stepVelocity = gl(rigid(*s)->getLinearVelocity());
    if (dt > 0) {
        ++dispatcher_->steps;
        dynamics_->stepSimulation(dt, 0, dt);
    }
    writeBackBodies();

    gatherContactPairs(scratch_);
    // Both lists are sorted: walk them together for began, stayed and ended pairs.
    std::vector<std::pair<ContactPair, Event>>& events = events_;
    events.clear();
    auto less = [](const ContactPair& x, const ContactPair& y) {
        if (x.a->serial != y.a->serial) return x.a->serial < y.a->serial;
        if (x.b->serial != y.b->serial) return x.b->serial < y.b->serial;
        return x.trigger < y.trigger;
    };
    std::size_t i = 0, j = 0;
    while (i < pairs_.size() || j < scratch_.size()) {
        if (j == scratch_.size() || (i < pairs_.size() && less(pairs_[i], scratch_[j]))) {
            events.emplace_back(pairs_[i++], Event::End);
        } else if (i == pairs_.size() || less(scratch_[j], pairs_[i])) {
            events.emplace_back(scratch_[j++], Event::Begin);
        } else {
            events.emplace_back(scratch_[j++], Event::Stay);
            ++i;
        }
    }
    pairs_.swap(scratch_);
    for (const auto& [pair, event] : events) report(pair, event, false);
}


// ---- Mover helpers -------------------------------------------------------------------------

void PhysicsScene::gatherSolids(const btVector3& min, const btVector3& max, const ColliderState& self,
                                std::vector<Candidate>& out) {
    struct Gather : btBroadphaseAabbCallback {
        const ColliderState* self = nullptr;
        std::vector<Candidate>* out = nullptr;
        // aabbTest takes no notice of groups and masks, so triggers, ignored partners and the
        // mover's own hierarchy are weeded out here. Returning true means carry on with the
        // search.
        bool process(const btBroadphaseProxy* proxy) override {
            auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
            auto* state = static_cast<ColliderState*>(object->getUserPointer());
            if (!state || state == self || !state->collider || state->settings.isTrigger) return true;
            if (isIgnored(*self, *state)) return true;
            if (sameHierarchy(self->collider->object(), state->collider->object())) return true;
            Candidate c{object, state, {}, {}};
            // Bounds come fresh from the shape, as the broadphase may hold looser ones.
            object->getCollisionShape()->getAabb(object->getWorldTransform(), c.min, c.max);
            out->push_back(c);
            return true;
        }
    } gather;
    gather.self = &self;
    gather.out = &out;
    out.clear();
    broadphase_->aabbTest(min, max, gather);
    // The tree's visiting order depends on how it was built; sorting by serial gives the sweep the
    // same order for the same scene.
    std::sort(out.begin(), out.end(), [](const Candidate& x, const Candidate& y) { return x.state->serial < y.state->serial; });
}

void PhysicsScene::placeMover(ColliderState& state, glm::vec3 objectPosition) {
    Transform& t = state.collider->transform();
    std::vector<Transform*>& moved = world_.movedTransforms();
    const bool upToDate = moved.empty();
    t.setPosition(objectPosition);
    placeShape(state, objectPosition, t.rotation());
    if (state.inWorld) dynamics_->updateSingleAabb(state.object.get());
    state.stamp = t.chainStamp();
    // Only this transform and what hangs below it moved: the rest need no look.
    if (upToDate) syncMoved();
}

}  // namespace eb
