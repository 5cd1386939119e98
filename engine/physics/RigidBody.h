#pragma once
// A simulated body. It moves the object's first solid collider (add one beside it); the physics
// step writes the body's pose back to the object's transform. Setting the transform from code
// moves the body there and keeps its velocity. Contacts of its colliders are reported to the
// behaviours on both objects (contactBegin / contactStay / contactEnd).

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace eb {

class PhysicsWorld;
struct ColliderState;

class RigidBody : public Component {
public:
    RigidBody() = default;
    ~RigidBody() override;

    // Settings, applied at the next physics step
    float mass = 1.0f;
    bool useGravity = true;
    bool isKinematic = false;      // follows its transform and pushes others; forces move it not
    bool freezeRotation = false;   // collisions never turn it; code still may
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;

    // Velocity, world units (degrees for the angular one) per second
    glm::vec3 velocity() const;
    void setVelocity(glm::vec3 velocity);
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(glm::vec3 degreesPerSecond);

    // The fields a scene file sets (see Fields.h).
    void fields(FieldVisitor& f) override;

protected:
    void attached() override;
    void activeChanged(bool on) override;
    void detaching() override;

private:
    friend class PhysicsScene;
    PhysicsWorld* physics_ = nullptr;
    ColliderState* bound_ = nullptr;       // the collider it moves, once built
    bool warned_ = false;                  // bad settings logged
    glm::vec3 velocity_{0, 0, 0};         // until the body exists, and while it is off
    glm::vec3 angularVelocity_{0, 0, 0};
};

}  // namespace eb
