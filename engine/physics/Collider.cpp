/*
 * Keeps a collider's settings and tells the physics scene when they change, and turns the shape
 * into world-space triangles for static geometry. attached() registers with the scene and receives
 * state_, which the scene owns; detaching() hands it back. In between, setters store a value and
 * call settingsChanged(), and the scene compares the settings with what it last built. The
 * triangle half stands apart from Bullet: isStaticGeometry() decides whether a collider counts,
 * and appendWorldTriangles() computes its surface from the settings and the transform.
 */
#include "engine/physics/Collider.h"

#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/World.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/ShapeCheck.h"
#include "engine/core/Fields.h"

namespace eb {

Collider::~Collider() {
    // Normally gone in detaching(); a late removal reports nothing to half-destroyed objects.
    if (state_ && physics_) physics_->scene().remove(*state_, false);
}

// ---- Set-up --------------------------------------------------------------------------------

void Collider::setShape(ColliderShape value) {
    shape_ = value;
    settingsChanged();
}

void Collider::setCentre(glm::vec3 value) {
    centre_ = value;
    settingsChanged();
}

void Collider::setSize(glm::vec3 value) {
    size_ = value;
    settingsChanged();
}

void Collider::setRadius(float value) {
    radius_ = value;
    settingsChanged();
}

void Collider::setHeight(float value) {
    height_ = value;
    settingsChanged();
}

void Collider::setTrigger(bool value) {
    isTrigger_ = value;
    settingsChanged();
}

void Collider::setMoves(bool value) {
    moves_ = value;
    settingsChanged();
}

// Does nothing before attached() or after detaching(), when state_ is null, so a collider can be
// set up at any time. attached() sets physics_ before state_, which is why testing state_ alone is
// enough.
void Collider::settingsChanged() {
    if (state_) physics_->scene().settingsChanged(*state_);
}

Collider& Collider::makeBox(glm::vec3 sideLengths, glm::vec3 offset) {
    setShape(ColliderShape::Box);
    setSize(sideLengths);
    setCentre(offset);
    return *this;
}

Collider& Collider::makeSphere(float sphereRadius, glm::vec3 offset) {
    setShape(ColliderShape::Sphere);
    setRadius(sphereRadius);
    setCentre(offset);
    return *this;
}

Collider& Collider::makeCapsule(float capsuleRadius, float capsuleHeight, glm::vec3 offset) {
    setShape(ColliderShape::Capsule);
    setRadius(capsuleRadius);
    setHeight(capsuleHeight);
    setCentre(offset);
    return *this;
}

// Both arrays are replaced before the physics is told, so it is not notified while new vertices
// sit beside old indices. The centre keeps its earlier value.
Collider& Collider::makeMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> triangles) {
    shape_ = ColliderShape::Mesh;
    meshVertices_ = std::move(vertices);
    meshTriangles_ = std::move(triangles);
    settingsChanged();
    return *this;
}

Collider& Collider::makeTrigger(bool trigger) {
    setTrigger(trigger);
    return *this;
}

void Collider::refresh() {
    if (state_) physics_->scene().refreshNow(*state_);
}

RigidBody* Collider::body() const { return state_ ? state_->body : nullptr; }

bool Collider::isMoving() const {
    // Once built, the role that build() chose is the answer, and it includes promotion to a moving
    // collider. Before that only the settings and the object can be asked.
    if (state_ && state_->built) return state_->role != ColliderRole::Static;
    return moves || object().drivenInHierarchy() || dynamic_cast<const CharacterMover*>(this);
}

// ---- Engine hooks --------------------------------------------------------------------------

void Collider::attached() {
    physics_ = &world().system<PhysicsWorld>();
    state_ = physics_->scene().add(*this);
}

void Collider::activeChanged(bool) {
    if (state_) physics_->scene().changed(*state_);
}

void Collider::detaching() {
    // A second call returns here. Clearing state_ below also keeps the destructor from removing
    // the same state again.
    if (!state_) return;
    physics_->scene().remove(*state_);
    state_ = nullptr;
}

// ---- Static geometry -----------------------------------------------------------------------

bool Collider::isStaticGeometry() const {
    if (!isActiveAndEnabled() || destroyRequested() || isTrigger || moves) return false;
    if (dynamic_cast<const CharacterMover*>(this)) return false;
    // The built state can know more than the settings: a collider promoted to Moving still has
    // moves == false, and one with a bad pose has no usable place in the level.
    if (state_ && state_->built && (state_->role != ColliderRole::Static || state_->badPose)) return false;
    if (object().drivenInHierarchy()) return false;  // an agent's capsule, an animated door leaf
    // The walk starts at this object and goes up to the root, so a wall parented at any depth
    // under a body or mover is left out. A disabled body counts too, since only its presence is
    // asked.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (t->object().get<RigidBody>() || t->object().get<CharacterMover>()) return false;
    // The same check guards buildShape(), so a shape refused there does not count as level
    // geometry here.
    return shapeProblem(*this, transform().lossyScale(), false).empty();
}

namespace {

// Points on a sphere, or a capsule split at its equator, in rings from top to bottom.
std::vector<std::vector<glm::vec3>> roundRings(float r, float halfSegment) {
    constexpr int kStacks = 8;
    constexpr int kSlices = 12;
    std::vector<std::vector<glm::vec3>> rings;
    auto ring = [&](float phi, float lift) {
        std::vector<glm::vec3> points;
        for (int s = 0; s < kSlices; ++s) {
            // Twelve points 30 degrees apart, without repeating the first at the end; the caller
            // wraps round to close the ring.
            const float theta = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / kSlices;
            points.emplace_back(r * std::sin(phi) * std::cos(theta), r * std::cos(phi) + lift,
                                r * std::sin(phi) * std::sin(theta));
        }
        rings.push_back(std::move(points));
    };
    // Rings are 22.5 degrees apart and i == 4 is the equator. A sphere gets 9 rings. A capsule
    // gets 10, because its equator is emitted twice, at +halfSegment and -halfSegment, and the
    // band between those two becomes the straight side.
    for (int i = 0; i <= kStacks; ++i) {
        const float phi = std::numbers::pi_v<float> * static_cast<float>(i) / kStacks;
        if (i < kStacks / 2) ring(phi, halfSegment);
        else if (i > kStacks / 2) ring(phi, -halfSegment);
        else {
            ring(phi, halfSegment);
            if (halfSegment > 0) ring(phi, -halfSegment);
        }
    }
    return rings;
}

}  // namespace

void Collider::appendWorldTriangles(std::vector<glm::vec3>& out) const {
    const glm::vec3 scale = transform().lossyScale();
    // A mover is a capsule whatever its shape setting says, just as in buildShape().
    const bool capsule = dynamic_cast<const CharacterMover*>(this) != nullptr;
    if (!shapeProblem(*this, scale, capsule).empty()) return;
    const glm::mat4 toWorld = transform().localToWorld();
    auto world = [&](glm::vec3 local) { return glm::vec3(toWorld * glm::vec4(local, 1.0f)); };

    if (shape == ColliderShape::Mesh && !capsule) {
        // A mirroring transform, such as scale (-1, 1, 1) with determinant -1, reverses the
        // winding, so b and c are swapped to restore it. A mesh may be open or concave, so the
        // centre test used for convex shapes would not work.
        const bool mirrored = glm::determinant(glm::mat3(toWorld)) < 0;
        for (std::size_t i = 0; i + 2 < meshTriangles.size(); i += 3) {
            const glm::vec3 a = world(meshVertices[meshTriangles[i]] + centre);
            const glm::vec3 b = world(meshVertices[meshTriangles[i + 1]] + centre);
            const glm::vec3 c = world(meshVertices[meshTriangles[i + 2]] + centre);
            out.insert(out.end(), {a, mirrored ? c : b, mirrored ? b : c});
        }
        return;
    }

    // Convex shapes: gather triangles, then turn each so that it faces away from the centre.
    std::vector<glm::vec3> local;
    if (shape == ColliderShape::Box && !capsule) {
        const glm::vec3 h = size * 0.5f;
        // Bits 0, 1 and 2 of the index pick the sign of x, y and z: corner(5) is (+h.x, -h.y,
        // +h.z).
        auto corner = [&](int i) { return glm::vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z); };
        static constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
        for (const auto& f : kFaces)
            local.insert(local.end(), {corner(f[0]), corner(f[1]), corner(f[2]), corner(f[0]), corner(f[2]), corner(f[3])});
    } else {
        const bool sphere = shape == ColliderShape::Sphere && !capsule;
        // height includes both caps: height 2 and radius 0.5 leave a half segment of 0.5. A height
        // below twice the radius clamps to 0 and gives a sphere.
        const float halfSegment = sphere ? 0.0f : std::max(0.0f, height * 0.5f - radius);
        const auto rings = roundRings(radius, halfSegment);
        for (std::size_t k = 0; k + 1 < rings.size(); ++k) {
            const auto& top = rings[k];
            const auto& bottom = rings[k + 1];
            for (std::size_t s = 0; s < top.size(); ++s) {
                const std::size_t n = (s + 1) % top.size();
                local.insert(local.end(), {top[s], top[n], bottom[n], top[s], bottom[n], bottom[s]});
            }
        }
    }
    // The centre lies inside any of these convex shapes, so a normal pointing away from it points
    // outwards. Testing in world space, after the transform, covers mirrored scales as well.
    const glm::vec3 middle = world(centre);
    for (std::size_t i = 0; i + 2 < local.size(); i += 3) {
        const glm::vec3 a = world(local[i] + centre);
        glm::vec3 b = world(local[i + 1] + centre);
        glm::vec3 c = world(local[i + 2] + centre);
        const glm::vec3 normal = glm::cross(b - a, c - a);
        if (glm::dot(normal, normal) < 1e-12f) continue;  // the pinched triangles at a pole
        // Clockwise seen from outside in our left-handed frame: the right-handed cross points out.
        if (glm::dot(normal, (a + b + c) / 3.0f - middle) < 0) std::swap(b, c);
        out.insert(out.end(), {a, b, c});
    }
}

void Collider::fields(FieldVisitor& f) {
    // Mesh colliders take their triangles from code or a content tool, not from the scene file.
    f.choice("shape", shape_, {"Box", "Sphere", "Capsule", "Mesh"});
    f.field("centre", centre_);
    f.field("size", size_);
    f.field("radius", radius_);
    f.field("height", height_);
    f.field("isTrigger", isTrigger_);
    f.field("moves", moves_);
    settingsChanged();  // a visitor may have written any of them
}

}  // namespace eb
