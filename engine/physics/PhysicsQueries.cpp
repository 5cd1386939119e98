// The scene's queries: ray casts (Bullet finds the candidates, exact tests in each shape's frame
// decide) and overlaps.

#include "engine/physics/PhysicsScene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/RigidBody.h"

namespace eb {

namespace {

using physics_detail::finite;
using physics_detail::format;

constexpr float kMaxRayLength = 100000.0f;  // "unlimited" rays stop here; the level is far smaller

// Exact ray tests in the shape's own frame: they honour the length to the last digit (a hit at
// 3.99 within 4 counts, 4.01 does not) and let a ray leave a shape it starts in.
bool rayBox(glm::vec3 o, glm::vec3 d, glm::vec3 h, float maxT, float& t, glm::vec3& n) {
    if (std::abs(o.x) <= h.x && std::abs(o.y) <= h.y && std::abs(o.z) <= h.z) return false;  // inside
    float tNear = 0, tFar = maxT;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < -h[i] || o[i] > h[i]) return false;
            continue;
        }
        float t1 = (-h[i] - o[i]) / d[i];
        float t2 = (h[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tNear) {
            tNear = t1;
            axis = i;
        }
        tFar = std::min(tFar, t2);
        if (tNear > tFar) return false;
    }
    if (axis < 0) return false;
    t = tNear;
    n = glm::vec3(0);
    n[axis] = d[axis] > 0 ? -1.0f : 1.0f;
    return true;
}

bool raySphere(glm::vec3 o, glm::vec3 d, glm::vec3 c, float r, float maxT, float& t, glm::vec3& n) {
    const glm::vec3 oc = o - c;
    const float cc = glm::dot(oc, oc) - r * r;
    if (cc <= 0) return false;  // inside
    const float b = glm::dot(oc, d);
    if (b > 0) return false;
    const float disc = b * b - cc;
    if (disc < 0) return false;
    const float hit = -b - std::sqrt(disc);
    if (hit > maxT) return false;
    t = std::max(hit, 0.0f);
    n = glm::normalize(o + d * t - c);
    return true;
}

bool rayCapsule(glm::vec3 o, glm::vec3 d, glm::vec3 a, glm::vec3 b, float r, float maxT, float& t, glm::vec3& n) {
    const glm::vec3 ab = b - a;
    const float abLen2 = glm::dot(ab, ab);
    auto closest = [&](glm::vec3 p) {
        const float s = abLen2 > 0 ? std::clamp(glm::dot(p - a, ab) / abLen2, 0.0f, 1.0f) : 0.0f;
        return a + ab * s;
    };
    const glm::vec3 inner = closest(o);
    if (glm::dot(o - inner, o - inner) <= r * r) return false;  // inside
    float best = maxT;
    bool found = false;
    // The side: a ray against the infinite cylinder, kept where it lies between the caps.
    if (abLen2 > 0) {
        const glm::vec3 axis = ab / std::sqrt(abLen2);
        const glm::vec3 ao = o - a;
        const glm::vec3 dPerp = d - axis * glm::dot(d, axis);
        const glm::vec3 oPerp = ao - axis * glm::dot(ao, axis);
        const float qa = glm::dot(dPerp, dPerp);
        if (qa > 1e-12f) {
            const float qb = glm::dot(oPerp, dPerp);
            const float qc = glm::dot(oPerp, oPerp) - r * r;
            const float disc = qb * qb - qa * qc;
            if (disc >= 0) {
                const float hit = (-qb - std::sqrt(disc)) / qa;
                const float along = glm::dot(ao + d * hit, axis);
                if (hit >= 0 && hit <= best && along >= 0 && along * along <= abLen2) {
                    best = hit;
                    found = true;
                }
            }
        }
    }
    float capT;
    glm::vec3 capN;
    if (raySphere(o, d, a, r, best, capT, capN) && capT <= best) {
        best = capT;
        found = true;
    }
    if (raySphere(o, d, b, r, best, capT, capN) && capT <= best) {
        best = capT;
        found = true;
    }
    if (!found) return false;
    t = best;
    const glm::vec3 p = o + d * t;
    n = glm::normalize(p - closest(p));
    return true;
}
}  // namespace

// ---- Ray casts -----------------------------------------------------------------------------

namespace {

struct RayProbe : btBroadphaseRayCallback {
    glm::vec3 origin{0};
    glm::vec3 direction{0};
    float best = 0;
    const QueryOptions* options = nullptr;
    ColliderState* hit = nullptr;
    glm::vec3 normal{0};

    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        auto* state = static_cast<ColliderState*>(object->getUserPointer());
        if (!state || !state->collider) return true;
        if (state->settings.isTrigger && !options->hitTriggers) return true;
        if (state->collider == options->ignore) return true;
        float t = 0;
        glm::vec3 n{0};
        bool found = false;
        const ColliderShape kind = state->isMover ? ColliderShape::Capsule : state->settings.shape;
        switch (kind) {
            case ColliderShape::Box: {
                const glm::quat inv = glm::inverse(state->rotation);
                found = rayBox(inv * (origin - state->position), inv * direction, state->halfExtents, best, t, n);
                n = state->rotation * n;
                break;
            }
            case ColliderShape::Sphere:
                found = raySphere(origin, direction, state->position, state->shapeRadius, best, t, n);
                break;
            case ColliderShape::Capsule: {
                const glm::vec3 axis = state->rotation * glm::vec3(0, state->halfSegment, 0);
                found = rayCapsule(origin, direction, state->position - axis, state->position + axis,
                                   state->shapeRadius, best, t, n);
                break;
            }
            case ColliderShape::Mesh: {
                const btVector3 from = PhysicsScene::bt(origin);
                const btVector3 to = PhysicsScene::bt(origin + direction * best);
                btCollisionWorld::ClosestRayResultCallback result(from, to);
                btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                                btTransform(btQuaternion::getIdentity(), to), object,
                                                object->getCollisionShape(), object->getWorldTransform(), result);
                if (result.hasHit()) {
                    found = true;
                    t = result.m_closestHitFraction * best;
                    n = glm::normalize(PhysicsScene::gl(result.m_hitNormalWorld));
                    if (glm::dot(n, direction) > 0) n = -n;  // seen from behind
                }
                break;
            }
        }
        // Equal distances go to the older collider, so the answer never depends on tree order.
        if (found && (t < best || (t == best && (!hit || state->serial < hit->serial)))) {
            best = t;
            hit = state;
            normal = n;
        }
        return true;
    }
};

// Bullet's broadphase ray walk (both trees, depth first, in its own order), with one more cut: a
// subtree whose box the ray enters only beyond the nearest hit found so far holds nothing the
// probe would take, and is skipped. Leaves are visited in the same order as Bullet's walk
// visits them, and each sees the same nearest hit. A simulated body's box is made at the step's
// start (over the motion Bullet foresaw), and a contact may leave the body outside it: its leaf
// and the nodes above it are cut by the ray's whole length only, as Bullet cuts them.
void walkRay(const btDbvtBroadphase& broadphase, const btVector3& from, RayProbe& probe,
             const std::vector<const btDbvtNode*>& lagging, std::vector<const btDbvtNode*>& stack) {
    const btScalar whole = probe.m_lambda_max;
    for (const btDbvt& tree : broadphase.m_sets) {
        if (!tree.m_root) continue;
        stack.clear();
        stack.push_back(tree.m_root);
        while (!stack.empty()) {
            const btDbvtNode* node = stack.back();
            stack.pop_back();
            const btVector3 bounds[2] = {node->volume.Mins(), node->volume.Maxs()};
            btScalar entry = 1;
            if (!btRayAabb2(from, probe.m_rayDirectionInverse, probe.m_signs, bounds, entry, 0, whole)) continue;
            // The slack covers rounding between this box test and the shapes' exact ones.
            if (entry > probe.best * (1 + 1e-4f) + 1e-4f &&
                std::find(lagging.begin(), lagging.end(), node) == lagging.end())
                continue;
            if (node->isinternal()) {
                stack.push_back(node->childs[0]);
                stack.push_back(node->childs[1]);
            } else {
                probe.process(static_cast<const btBroadphaseProxy*>(node->data));
            }
        }
    }
}

}  // namespace

std::optional<RayHit> PhysicsScene::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                            const QueryOptions& options) {
    if (!finite(origin) || !finite(direction) || std::isnan(maxDistance)) {
        world_.log.error("ray cast from " + format(origin) + " along " + format(direction) +
                         " holds a NaN or infinity; it hits nothing");
        return std::nullopt;
    }
    const float length = glm::length(direction);
    if (length < 1e-12f || !(maxDistance > 0)) return std::nullopt;
    syncForQuery();
    RayProbe probe;
    probe.origin = origin;
    probe.direction = direction / length;
    probe.best = std::min(maxDistance, kMaxRayLength);
    probe.options = &options;
    for (int i = 0; i < 3; ++i) {
        const float d = probe.direction[i];
        probe.m_rayDirectionInverse[i] = d == 0 ? BT_LARGE_FLOAT : 1.0f / d;
        probe.m_signs[i] = probe.m_rayDirectionInverse[i] < 0;
    }
    probe.m_lambda_max = probe.best;
    rayLagging_.clear();
    for (const RigidBody* body : bodies_) {
        const ColliderState* s = body->bound_;
        if (!s || s->role != ColliderRole::Body || !s->inWorld || !s->object->getBroadphaseHandle()) continue;
        for (const btDbvtNode* n = static_cast<const btDbvtProxy*>(s->object->getBroadphaseHandle())->leaf; n; n = n->parent)
            rayLagging_.push_back(n);
    }
    walkRay(*broadphase_, bt(origin), probe, rayLagging_, rayStack_);
    if (!probe.hit) return std::nullopt;
    RayHit hit;
    hit.collider = probe.hit->collider;
    hit.object = &hit.collider->object();
    hit.distance = probe.best;
    hit.point = origin + probe.direction * probe.best;
    hit.normal = probe.normal;
    return hit;
}

// ---- Overlaps ------------------------------------------------------------------------------

std::vector<Collider*> PhysicsScene::overlap(btConvexShape& shape, const btTransform& pose, const QueryOptions& options) {
    syncForQuery();
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);

    struct Found : btCollisionWorld::ContactResultCallback {
        const QueryOptions* options = nullptr;
        const btCollisionObject* probe = nullptr;
        std::vector<ColliderState*> states;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
            auto* state = static_cast<ColliderState*>(object->getUserPointer());
            if (!state || !state->collider || state->collider == options->ignore) return false;
            return options->hitTriggers || !state->settings.isTrigger;
        }
        btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* a, int, int,
                                 const btCollisionObjectWrapper* b, int, int) override {
            const btCollisionObject* other = a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
            states.push_back(static_cast<ColliderState*>(other->getUserPointer()));
            return 0;
        }
    } found;
    found.options = &options;
    found.probe = &probe;
    dynamics_->contactTest(&probe, found);
    std::sort(found.states.begin(), found.states.end(),
              [](const ColliderState* x, const ColliderState* y) { return x->serial < y->serial; });
    found.states.erase(std::unique(found.states.begin(), found.states.end()), found.states.end());
    std::vector<Collider*> out;
    for (ColliderState* s : found.states) out.push_back(s->collider);
    return out;
}

}  // namespace eb
