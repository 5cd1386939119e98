// The scene's contact reports: the pairs touching after a step, and the trigger and contact
// callbacks that tell the behaviours of both objects.

#include "engine/physics/PhysicsScene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/RigidBody.h"

namespace eb {

namespace {

// Manifold points closer than this count as touching: a body resting on a floor hovers within
// a few thousandths of it, and must not flicker between begin and end.
constexpr float kTouchDistance = 0.005f;

using physics_detail::sameHierarchy;

}  // namespace

void PhysicsScene::gatherContactPairs(std::vector<ContactPair>& out) {
    out.clear();
    const int count = dispatcher_->getNumManifolds();
    for (int m = 0; m < count; ++m) {
        btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(m);
        const int points = manifold->getNumContacts();
        if (points == 0) continue;
        auto* s0 = static_cast<ColliderState*>(manifold->getBody0()->getUserPointer());
        auto* s1 = static_cast<ColliderState*>(manifold->getBody1()->getUserPointer());
        if (!s0 || !s1 || !s0->collider || !s1->collider) continue;
        const bool trigger = s0->settings.isTrigger || s1->settings.isTrigger;
        if (!trigger && !s0->body && !s1->body) continue;  // contacts are reported for bodies only
        bool touching = false;  // any point near enough: the first one found will do
        for (int p = 0; p < points && !touching; ++p) touching = manifold->getContactPoint(p).getDistance() <= kTouchDistance;
        if (!touching) continue;
        if (sameHierarchy(s0->collider->object(), s1->collider->object())) continue;

        const bool flip = s1->serial < s0->serial;
        ContactPair pair{flip ? s1 : s0, flip ? s0 : s1, trigger, {}};
        if (!trigger) {
            for (int p = 0; p < points; ++p) {
                const btManifoldPoint& point = manifold->getContactPoint(p);
                if (point.getDistance() > kTouchDistance) continue;
                // Bullet's normal lies on body 1 and points at body 0.
                const glm::vec3 normal = gl(point.m_normalWorldOnB);
                pair.contacts.push_back({(gl(point.getPositionWorldOnA()) + gl(point.getPositionWorldOnB())) * 0.5f,
                                          flip ? -normal : normal, point.getDistance()});
            }
        }
        out.push_back(std::move(pair));
    }
    std::sort(out.begin(), out.end(), [](const ContactPair& x, const ContactPair& y) {
        if (x.a->serial != y.a->serial) return x.a->serial < y.a->serial;
        if (x.b->serial != y.b->serial) return x.b->serial < y.b->serial;
        return x.trigger < y.trigger;
    });
    // One pair may come in several manifolds (a mesh, a compound): merge them.
    std::size_t kept = 0;
    for (std::size_t k = 0; k < out.size(); ++k) {
        if (kept > 0 && out[kept - 1].a == out[k].a && out[kept - 1].b == out[k].b && out[kept - 1].trigger == out[k].trigger) {
            auto& into = out[kept - 1].contacts;
            into.insert(into.end(), out[k].contacts.begin(), out[k].contacts.end());
            continue;
        }
        if (kept != k) out[kept] = std::move(out[k]);
        ++kept;
    }
    out.resize(kept);
}

// A mover answers with the velocity of its last move and a rigid state with its stepVelocity.
// Anything else counts as still, even if its transform is being moved.
glm::vec3 PhysicsScene::velocityOf(const ColliderState& state) const {
    if (state.isMover) return static_cast<const CharacterMover*>(state.collider)->velocity();
    if (rigid(state)) return state.stepVelocity;
    return glm::vec3(0);
}

void PhysicsScene::report(const ContactPair& pair, Event event, bool skipDying) {
    Collider* a = pair.a->collider;
    Collider* b = pair.b->collider;
    if (!a || !b) return;
    auto deliver = [&](Collider& self, Collider& other, bool first) {
        Collision collision;
        if (!pair.trigger && self.object().hasBehaviours()) {
            collision.collider = &other;
            collision.object = &other.object();
            const ColliderState& selfState = first ? *pair.a : *pair.b;
            const ColliderState& otherState = first ? *pair.b : *pair.a;
            collision.relativeVelocity = velocityOf(selfState) - velocityOf(otherState);
            if (event != Event::End) {
                collision.contacts = pair.contacts;
                if (!first)
                    for (ContactPoint& p : collision.contacts) p.normal = -p.normal;
            }
        }
        self.object().forEachLiveBehaviour([&](Behaviour& behaviour) {
            if (skipDying && behaviour.destroyRequested()) return;
            if (pair.trigger) {
                if (event == Event::Begin) behaviour.triggerEnter(other);
                else if (event == Event::Stay) behaviour.triggerStay(other);
                else behaviour.triggerExit(other);
            } else {
                if (event == Event::Begin) behaviour.contactBegin(collision);
                else if (event == Event::Stay) behaviour.contactStay(collision);
                else behaviour.contactEnd(collision);
            }
        });
    };
    deliver(*a, *b, true);
    deliver(*b, *a, false);
}

}  // namespace eb
