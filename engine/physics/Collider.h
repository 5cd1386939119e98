#pragma once
// A collision shape on a scene object: box, sphere, capsule or static triangle mesh; solid or a
// trigger volume. It follows its object's transform. A collider on an object with a RigidBody is
// driven by that body; one whose transform is moved (by code or an animation) is a moving
// collider; the rest are the level's static geometry, from which the navigation mesh is built.
//
//   auto& wall = world.create("Wall").add<eb::Collider>().makeBox({4, 3, 0.2f});
//   auto& zone = world.create("Zone").add<eb::Collider>().makeSphere(2).makeTrigger();

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/StaticGeometry.h"

namespace eb {

class PhysicsWorld;
class RigidBody;
struct ColliderState;

enum class ColliderShape { Box, Sphere, Capsule, Mesh };

class Collider : public Component, public StaticGeometry {
public:
    Collider() = default;
    ~Collider() override;

    // Settings, in the object's local frame (scaled by the transform): read here, set with the
    // setters below, which tell the physics. They are read when the collider is first used;
    // later changes apply at the next physics step, or now with refresh().
    const ColliderShape& shape = shape_;
    const glm::vec3& centre = centre_;
    const glm::vec3& size = size_;      // box: full side lengths
    const float& radius = radius_;      // sphere and capsule
    const float& height = height_;      // capsule: along local y, both caps included
    const bool& isTrigger = isTrigger_;  // reports trigger enter/stay/exit and blocks nothing
    const bool& moves = moves_;          // moved by its transform from the start: never static geometry
    const std::vector<glm::vec3>& meshVertices = meshVertices_;        // mesh: local points
    const std::vector<std::uint32_t>& meshTriangles = meshTriangles_;  // mesh: three vertex indices per triangle

    void setShape(ColliderShape value);
    void setCentre(glm::vec3 value);
    void setSize(glm::vec3 value);
    void setRadius(float value);
    void setHeight(float value);
    void setTrigger(bool value);
    void setMoves(bool value);

    // Short set-up, returning the collider for chaining.
    Collider& makeBox(glm::vec3 sideLengths, glm::vec3 offset = {0, 0, 0});
    Collider& makeSphere(float sphereRadius, glm::vec3 offset = {0, 0, 0});
    Collider& makeCapsule(float capsuleRadius, float capsuleHeight, glm::vec3 offset = {0, 0, 0});
    Collider& makeMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> triangles);
    Collider& makeTrigger(bool trigger = true);

    void refresh();                      // apply changed settings and the transform at once
    RigidBody* body() const;             // the body that drives this collider, or null
    bool isMoving() const;               // follows a body, a mover or a moving transform

    // Static geometry for the navigation mesh: solid, enabled, no body, never moved.
    bool isStaticGeometry() const override;
    void appendWorldTriangles(std::vector<glm::vec3>& out) const override;

    // The fields a scene file sets (see Fields.h).
    void fields(FieldVisitor& f) override;

protected:
    // The settings behind the fields above; a subclass that writes them calls settingsChanged().
    ColliderShape shape_ = ColliderShape::Box;
    glm::vec3 centre_{0, 0, 0};
    glm::vec3 size_{1, 1, 1};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    bool isTrigger_ = false;
    bool moves_ = false;
    std::vector<glm::vec3> meshVertices_;
    std::vector<std::uint32_t> meshTriangles_;
    void settingsChanged();  // the physics looks at the settings again at its next step

    void attached() override;
    void activeChanged(bool on) override;
    void detaching() override;

private:
    friend class PhysicsScene;
    friend class CharacterMover;
    ColliderState* state_ = nullptr;  // owned by the physics scene
    PhysicsWorld* physics_ = nullptr;
};

}  // namespace eb
