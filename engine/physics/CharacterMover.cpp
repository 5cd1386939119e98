#include "engine/physics/CharacterMover.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/physics/CapsuleBoxSweep.h"
#include "engine/physics/MoverHit.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/core/Fields.h"

// A move runs in three phases, the classic collide-and-slide: up by the step height (and any
// upward part of the move), across with sliding along what blocks it, then down by the step
// height plus any downward part, which lands on steps and finds the ground. Every sweep meets
// the solids near the move, gathered once per move. With closedFormSweeps, boxes are swept by
// our own cast and any other shape by Bullet's convex cast; a sweep that starts touching a
// surface and runs along it or away from it does not hit it, so a slide along a wall or round
// a jamb's edge goes on however the floats round at the last bit. Without, every hit is
// Bullet's own, and our box sweep only spares the casts whose answer it knows.

namespace eb {

namespace {

constexpr int kSlideIterations = 4;
constexpr float kTiny = 1e-5f;
// Our box sweep's hits lie within a millimetre of Bullet's; boxes this near the best are cast.
constexpr float kSureSlack = 5e-3f;
// Bullet's cast stops within a millimetre of a surface; a hit that near the start of a move
// that runs along the surface (its normal this near square to the move) is no hit.
constexpr float kGrazeDistance = 1e-3f;
constexpr float kGrazeSlope = 1e-3f;
constexpr float kClearGap = 1e-3f;  // far beyond any rounding between our gap and Bullet's

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A box collider as our own sweep sees it: Bullet's core and margin, at Bullet's pose.
std::optional<SweepBox> boxOf(const btCollisionObject& object) {
    const btCollisionShape* shape = object.getCollisionShape();
    if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return std::nullopt;
    const auto* box = static_cast<const btBoxShape*>(shape);
    const btTransform& pose = object.getWorldTransform();
    const btMatrix3x3& m = pose.getBasis();
    SweepBox out;
    out.centre = PhysicsScene::gl(pose.getOrigin());
    for (int i = 0; i < 3; ++i) out.basis[i] = PhysicsScene::gl(m.getColumn(i));
    out.core = PhysicsScene::gl(box->getHalfExtentsWithoutMargin());
    out.margin = box->getMargin();
    return out;
}

struct Sweep {
    bool hit = false;
    float distance = 0;  // along the swept direction, to the touching position
    glm::vec3 normal{0, 1, 0};
    glm::vec3 point{0, 0, 0};
    ColliderState* state = nullptr;
};

struct Touched {
    ColliderState* state;
    glm::vec3 point;
    glm::vec3 normal;
    glm::vec3 direction;
};

class Slide {
public:
    Slide(PhysicsScene& scene, ColliderState& self, float skin, bool closedForm)
        : scene_(scene), self_(self), skin_(skin), closedForm_(closedForm) {
        capsule_ = static_cast<btCapsuleShape*>(self.shape.get());  // a mover's shape is always its capsule
        reach_ = glm::vec3(self.shapeRadius, self.halfSegment + self.shapeRadius, self.shapeRadius);
    }

    void gather(glm::vec3 centre, float distance) {
        const glm::vec3 grow = reach_ + glm::vec3(distance + 2 * skin_ + 0.01f);
        scene_.gatherSolids(PhysicsScene::bt(centre - grow), PhysicsScene::bt(centre + grow), self_, candidates_);
        boxes_.resize(candidates_.size());
        boxKnown_.assign(candidates_.size(), false);
    }

    // The candidate's box as our sweep sees it, or null for any other shape; read on first use.
    const SweepBox* box(std::size_t i) {
        if (!boxKnown_[i]) {
            boxes_[i] = boxOf(*candidates_[i].object);
            boxKnown_[i] = true;
        }
        return boxes_[i] ? &*boxes_[i] : nullptr;
    }

    // The capsule swept against every candidate the move's box meets, the nearest hit kept (the
    // earlier candidate on a tie). Boxes are swept in closed form; any other shape, and a box
    // the capsule is already deep in, by Bullet's convex cast, whose hit at the very start of a
    // move that runs along the surface is dropped as our own sweep drops it.
    Sweep sweep(glm::vec3 from, glm::vec3 delta) {
        return closedForm_ ? sweepClosedForm(from, delta) : sweepAsBullet(from, delta);
    }

    Sweep sweepClosedForm(glm::vec3 from, glm::vec3 delta) {
        Sweep out;
        const float length = glm::length(delta);
        if (length < kTiny || candidates_.empty()) return out;
        const glm::vec3 to = from + delta;
        const glm::vec3 lo = glm::min(from, to) - reach_ - glm::vec3(kTiny);
        const glm::vec3 hi = glm::max(from, to) + reach_ + glm::vec3(kTiny);
        const SweptCapsule capsule{from, {0, capsule_->getHalfHeight(), 0}, capsule_->getMargin()};
        const glm::vec3 dir = delta / length;

        float bestFraction = 1;
        const btCollisionObject* bestObject = nullptr;
        glm::vec3 bestNormal{0}, bestPoint{0};
        auto keep = [&](float fraction, const btCollisionObject* object, glm::vec3 normal, glm::vec3 point) {
            if (fraction >= bestFraction && bestObject) return;
            bestFraction = fraction;
            bestObject = object;
            bestNormal = normal;
            bestPoint = point;
        };
        auto cast = [&](const PhysicsScene::Candidate& c) {
            const btTransform start(btQuaternion::getIdentity(), PhysicsScene::bt(from));
            const btTransform end(btQuaternion::getIdentity(), PhysicsScene::bt(to));
            btCollisionWorld::ClosestConvexResultCallback result(start.getOrigin(), end.getOrigin());
            btCollisionWorld::objectQuerySingle(capsule_, start, end, c.object, c.object->getCollisionShape(),
                                                c.object->getWorldTransform(), result, 0);
            if (!result.hasHit()) return;
            glm::vec3 n = PhysicsScene::gl(result.m_hitNormalWorld);
            const float nLength = glm::length(n);
            n = nLength > kTiny ? n / nLength : -dir;
            if (glm::dot(n, dir) > 0) n = -n;  // always facing the mover
            const float f = result.m_closestHitFraction;
            if (f * length < kGrazeDistance && -glm::dot(n, dir) < kGrazeSlope) return;
            keep(f, result.m_hitCollisionObject, n, PhysicsScene::gl(result.m_hitPointWorld));
        };
        for (std::size_t i = 0; i < candidates_.size(); ++i) {
            const auto& c = candidates_[i];
            if (c.max.x() < lo.x || c.min.x() > hi.x || c.max.y() < lo.y || c.min.y() > hi.y || c.max.z() < lo.z ||
                c.min.z() > hi.z)
                continue;
            if (const SweepBox* b = box(i)) {
                BoxSweepHit h;
                const BoxSweep got = sweepCapsuleBox(capsule, delta, *b, h);
                if (got == BoxSweep::Miss) continue;
                if (got == BoxSweep::Hit) {
                    keep(h.fraction, c.object, h.normal, h.point);
                    continue;
                }
            }
            cast(c);
        }
        if (!bestObject) return out;
        out.hit = true;
        out.distance = bestFraction * length;
        out.normal = bestNormal;
        out.point = bestPoint;
        out.state = static_cast<ColliderState*>(bestObject->getUserPointer());
        return out;
    }

    // Bullet's convex cast of the capsule against every candidate the move's box meets, nearest
    // hit kept (the earlier candidate on a tie). Our own box sweep rules out the boxes it is sure
    // of and orders the rest; Bullet still casts each one that may be the nearest, so the hit is
    // Bullet's to the last bit.
    Sweep sweepAsBullet(glm::vec3 from, glm::vec3 delta) {
        Sweep out;
        const float length = glm::length(delta);
        if (length < kTiny || candidates_.empty()) return out;
        const glm::vec3 to = from + delta;
        const btVector3 lo = PhysicsScene::bt(glm::min(from, to) - reach_ - glm::vec3(kTiny));
        const btVector3 hi = PhysicsScene::bt(glm::max(from, to) + reach_ + glm::vec3(kTiny));
        const btTransform start(btQuaternion::getIdentity(), PhysicsScene::bt(from));
        const btTransform end(btQuaternion::getIdentity(), PhysicsScene::bt(to));
        const SweptCapsule capsule{from, {0, capsule_->getHalfHeight(), 0}, capsule_->getMargin()};
        const glm::vec3 move = to - from;

        struct Best {
            float fraction = 1;
            std::size_t index = 0;
            const btCollisionObject* object = nullptr;
            btVector3 normal{0, 0, 0}, point{0, 0, 0};
        } best;
        auto cast = [&](std::size_t i) {
            const auto& c = candidates_[i];
            btCollisionWorld::ClosestConvexResultCallback result(start.getOrigin(), end.getOrigin());
            btCollisionWorld::objectQuerySingle(capsule_, start, end, c.object, c.object->getCollisionShape(),
                                                c.object->getWorldTransform(), result, 0);
            if (!result.hasHit()) return;
            const float f = result.m_closestHitFraction;
            if (f < best.fraction || (f == best.fraction && best.object && i < best.index))
                best = {f, i, result.m_hitCollisionObject, result.m_hitNormalWorld, result.m_hitPointWorld};
        };
        near_.clear();
        for (std::size_t i = 0; i < candidates_.size(); ++i) {
            const auto& c = candidates_[i];
            if (c.max.x() < lo.x() || c.min.x() > hi.x() || c.max.y() < lo.y() || c.min.y() > hi.y() ||
                c.max.z() < lo.z() || c.min.z() > hi.z())
                continue;
            near_.push_back(i);
        }
        // A lone candidate is nearly always the floor below, surely hit: cast it straight away.
        if (near_.size() == 1) cast(near_[0]);
        sureHits_.clear();
        for (std::size_t k = 0; near_.size() > 1 && k < near_.size(); ++k) {
            const std::size_t i = near_[k];
            const SweepBox* b = box(i);
            if (!b) {
                cast(i);
                continue;
            }
            BoxSweepHit h;
            switch (guessBulletSweep(capsule, move, *b, h)) {
                case BulletSweepGuess::Miss: break;
                case BulletSweepGuess::Hit: sureHits_.push_back({h.fraction, i}); break;
                case BulletSweepGuess::Unsure: cast(i); break;
            }
        }
        // Nearest first; any whose hit may come within the slack of the best so far is cast.
        std::sort(sureHits_.begin(), sureHits_.end());
        const float slack = kSureSlack / length;
        for (const auto& [fraction, i] : sureHits_) {
            if (fraction > best.fraction + slack) break;
            cast(i);
        }
        if (!best.object) return out;
        out.hit = true;
        out.distance = best.fraction * length;
        glm::vec3 n = PhysicsScene::gl(best.normal);
        const float nLength = glm::length(n);
        n = nLength > kTiny ? n / nLength : -delta / length;
        if (glm::dot(n, delta) > 0) n = -n;  // always facing the mover
        out.normal = n;
        out.point = PhysicsScene::gl(best.point);
        out.state = static_cast<ColliderState*>(best.object->getUserPointer());
        return out;
    }

    // Pushes the capsule out of anything that moved into it since the last move.
    glm::vec3 depenetrate(glm::vec3 centre) {
        struct Deepest : btCollisionWorld::ContactResultCallback {
            const btCollisionObject* self = nullptr;
            float depth = 0;
            glm::vec3 normal{0};
            btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                                     const btCollisionObjectWrapper*, int, int) override {
                if (cp.getDistance() >= depth) return 0;
                depth = cp.getDistance();
                const glm::vec3 n = PhysicsScene::gl(cp.m_normalWorldOnB);  // points at body A
                normal = a->getCollisionObject() == self ? n : -n;
                return 0;
            }
        };
        for (int pass = 0; pass < 3; ++pass) {
            const glm::vec3 lo = centre - reach_, hi = centre + reach_;
            Deepest deepest;
            deepest.self = self_.object.get();
            self_.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), PhysicsScene::bt(centre)));
            const SweptCapsule capsule{centre, {0, capsule_->getHalfHeight(), 0}, capsule_->getMargin()};
            for (std::size_t i = 0; i < candidates_.size(); ++i) {
                const auto& c = candidates_[i];
                if (c.max.x() < lo.x || c.min.x() > hi.x || c.max.y() < lo.y || c.min.y() > hi.y ||
                    c.max.z() < lo.z || c.min.z() > hi.z)
                    continue;
                // A box surely clear of the capsule gives Bullet's test no contact to report.
                float gap = 0;
                const SweepBox* b = box(i);
                if (b && capsuleBoxGap(capsule, *b, gap) && gap > kClearGap) continue;
                scene_.collisionWorld().contactPairTest(self_.object.get(), c.object, deepest);
            }
            if (deepest.depth >= 0) break;
            centre += deepest.normal * (skin_ - deepest.depth);
        }
        return centre;
    }

    void touch(const Sweep& s, glm::vec3 direction) {
        if (!s.state) return;
        for (const Touched& t : touched_)
            if (t.state == s.state) return;
        touched_.push_back({s.state, s.point, s.normal, direction});
    }

    void touch(const Touched& t) { touched_.push_back(t); }
    // Takes back what was touched since `from` (a move tried and not taken).
    std::vector<Touched> takeTouched(std::size_t from) {
        std::vector<Touched> taken(touched_.begin() + static_cast<std::ptrdiff_t>(from), touched_.end());
        touched_.resize(from);
        return taken;
    }

    // The horizontal move from pos, sliding along walls and up walkable slopes; where it ends.
    glm::vec3 across(glm::vec3 pos, glm::vec3 horizontal, float minWalkY, std::uint8_t& flags) {
        glm::vec3 remaining = horizontal;
        for (int i = 0; i < kSlideIterations && glm::length(remaining) > kTiny; ++i) {
            const float length = glm::length(remaining);
            const glm::vec3 dir = remaining / length;
            const Sweep s = sweep(pos, remaining);
            if (!s.hit) {
                pos += remaining;
                break;
            }
            const float moved = std::max(s.distance - skin_, 0.0f);
            pos += dir * moved;
            touch(s, dir);
            glm::vec3 left = dir * (length - moved);
            glm::vec3 n = s.normal;
            if (n.y < minWalkY) {
                flags |= CharacterMover::kSides;
                n.y = 0;  // a wall: slide along it without climbing
                const float nLength = glm::length(n);
                if (nLength < kTiny) break;
                n /= nLength;
            }
            left -= n * glm::dot(left, n);
            if (glm::dot(left, horizontal) <= 0) break;  // a corner: sliding would turn us back
            remaining = left;
        }
        return pos;
    }

    const std::vector<Touched>& touched() const { return touched_; }

private:
    PhysicsScene& scene_;
    ColliderState& self_;
    float skin_;
    btCapsuleShape* capsule_;
    glm::vec3 reach_;
    std::vector<PhysicsScene::Candidate> candidates_;
    std::vector<std::optional<SweepBox>> boxes_;  // for each candidate: its box, if it is one
    std::vector<bool> boxKnown_;
    bool closedForm_;
    std::vector<std::size_t> near_;                        // a sweep's candidates its box meets
    std::vector<std::pair<float, std::size_t>> sureHits_;  // a sweep's boxes surely hit, by fraction
    std::vector<Touched> touched_;
};

// The rounded bottom meets a step's edge with a slanted normal; the surface there may still be
// flat. A short ray down onto the point tells what the surface itself is.
bool standsOnEdge(PhysicsScene& scene, const Collider& self, const Sweep& s, float minWalkY, float highestEdge) {
    const ColliderState& me = *PhysicsScene::stateOf(self);
    glm::vec3 inward = s.point - me.position;
    inward.y = 0;
    const float length = glm::length(inward);
    if (length < kTiny || s.point.y > me.position.y - me.halfSegment) return false;  // not below the cap
    if (s.point.y > highestEdge) return false;  // a ledge above the step height is a wall's top
    QueryOptions options;
    options.ignore = &self;
    const glm::vec3 origin = s.point + inward / length * 0.01f + glm::vec3(0, 0.05f, 0);
    const auto hit = scene.raycast(origin, {0, -1, 0}, 0.1f, options);
    return hit && hit->collider == s.state->collider && hit->normal.y >= minWalkY;
}

}  // namespace

CharacterMover::CharacterMover() {
    shape_ = ColliderShape::Capsule;
    radius_ = 0.5f;
    height_ = 2.0f;
}

std::uint8_t CharacterMover::move(glm::vec3 displacement) {
    PhysicsScene* scene = physics_ ? &physics_->scene() : nullptr;
    if (!scene || !isActiveAndEnabled()) return kNone;
    if (!finite(displacement)) {
        world().log.once(LogLevel::Error, PhysicsScene::describe(*this) + ":move nan", PhysicsScene::describe(*this) + ": a move by a displacement that is not a number ignored");
        return kNone;
    }
    scene->syncForQuery();
    ColliderState* self = PhysicsScene::stateOf(*this);
    const float dt = world().time.deltaTime;
    const glm::vec3 startObject = transform().position();
    if (!self || !self->inWorld) {
        // No usable capsule (its error is in the log): the object moves as if it had no collider.
        transform().setPosition(startObject + displacement);
        velocity_ = dt > 0 ? displacement / dt : glm::vec3(0);
        grounded_ = false;
        return kNone;
    }

    const float skin = std::clamp(skinWidth, 0.001f, self->shapeRadius * 0.5f);
    const float minWalkY = std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f))) - 1e-4f;
    const glm::vec3 horizontal(displacement.x, 0, displacement.z);
    const float rise = std::max(displacement.y, 0.0f);
    const float fall = std::max(-displacement.y, 0.0f);
    const bool walking = glm::length(horizontal) > kTiny;
    const float stepUp = walking && grounded_ ? std::max(stepHeight, 0.0f) : 0.0f;

    const float highestEdge = self->position.y - self->halfSegment - self->shapeRadius + std::max(stepHeight, 0.0f) + 2 * skin;
    Slide slide(*scene, *self, skin, closedFormSweeps);
    glm::vec3 pos = self->position;
    slide.gather(pos, glm::length(horizontal) + stepUp + rise + fall);
    pos = slide.depenetrate(pos);
    std::uint8_t flags = kNone;

    // Up: the step height, then the rise of a jump.
    float stepUsed = 0;
    if (stepUp + rise > 0) {
        const float up = stepUp + rise;
        const Sweep s = slide.sweep(pos, glm::vec3(0, up, 0));
        const float moved = s.hit ? std::max(s.distance - skin, 0.0f) : up;
        pos.y += moved;
        stepUsed = std::min(moved, stepUp);
        if (s.hit) {
            flags |= kAbove;
            slide.touch(s, glm::vec3(0, 1, 0));
        }
    }

    // Across, sliding along walls and up walkable slopes. A ceiling lower than the body plus its
    // step (a doorway's lintel) may stop the raised body where the body at its own height walks
    // under it: then the move is tried unraised too, and the one that gets further is taken.
    const std::size_t touchedBefore = slide.touched().size();
    std::uint8_t acrossFlags = kNone;
    glm::vec3 end = slide.across(pos, horizontal, minWalkY, acrossFlags);
    if (stepUsed > 0 && (acrossFlags & kSides)) {
        std::vector<Touched> raisedTouches = slide.takeTouched(touchedBefore);
        const glm::vec3 low = pos - glm::vec3(0, stepUsed, 0);
        std::uint8_t lowFlags = kNone;
        const glm::vec3 lowEnd = slide.across(low, horizontal, minWalkY, lowFlags);
        auto gone = [](glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(b.x - a.x, b.z - a.z)); };
        if (gone(low, lowEnd) > gone(pos, end) + 1e-4f) {
            end = lowEnd;
            acrossFlags = lowFlags;
            stepUsed = 0;
        } else {
            slide.takeTouched(touchedBefore);
            for (const Touched& t : raisedTouches) slide.touch(t);
        }
    }
    pos = end;
    flags |= acrossFlags;

    // Down: undo the step, then the fall; a walkable surface within reach is the ground.
    grounded_ = false;
    ground_.reset();
    glm::vec3 down(0, -(stepUsed + fall), 0);
    const bool rising = rise > 0 && stepUsed == 0;
    for (int i = 0; i < kSlideIterations && !rising; ++i) {
        const float length = glm::length(down);
        const glm::vec3 dir = length > kTiny ? down / length : glm::vec3(0, -1, 0);
        // Look a little further than the move, so a mover resting on the floor knows it.
        const Sweep s = slide.sweep(pos, dir * (length + 2 * skin));
        if (!s.hit) {
            pos += down;
            break;
        }
        const float moved = std::min(length, std::max(s.distance - skin, 0.0f));
        pos += dir * moved;
        slide.touch(s, dir);
        if (s.normal.y >= minWalkY || standsOnEdge(*scene, *this, s, minWalkY, highestEdge)) {
            grounded_ = true;
            ground_ = s.state->collider;
            flags |= kBelow;
            break;
        }
        // Too steep to stand on: slide down along it.
        flags |= kSides;
        glm::vec3 left = dir * (length - moved);
        left -= s.normal * glm::dot(left, s.normal);
        if (glm::length(left) <= kTiny) break;
        down = left;
    }

    const glm::vec3 endObject = pos - (self->position - self->objectPosition);
    scene->placeMover(*self, endObject);
    velocity_ = dt > 0 ? (endObject - startObject) / dt : glm::vec3(0);

    const float moveLength = glm::length(displacement);
    for (const Touched& t : slide.touched()) {
        if (!t.state->collider) continue;
        MoverHit hit{this, t.state->collider, &t.state->collider->object(), t.point, t.normal, t.direction, moveLength};
        object().forEachLiveBehaviour([&](Behaviour& b) { b.moverHit(hit); });
    }
    return flags;
}

void CharacterMover::fields(FieldVisitor& f) {
    f.field("centre", centre_);
    f.field("radius", radius_);
    f.field("height", height_);
    f.field("stepHeight", stepHeight);
    f.field("slopeLimit", slopeLimit);
    f.field("skinWidth", skinWidth);
    f.field("closedFormSweeps", closedFormSweeps);
    settingsChanged();
}

}  // namespace eb
