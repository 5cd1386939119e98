/*
 * Passes a body's velocities and lifecycle events between the component and the physics scene.
 * Setters store each accepted value here and also hand it to the Bullet body when one exists and
 * is not kinematic; getters prefer Bullet's value and fall back to the stored one. Attaching
 * registers with the scene, and detaching or destruction unregisters.
 */
#include "engine/physics/RigidBody.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/core/Fields.h"

namespace eb {

namespace {

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Null while no collider is bound, or when the bound one's Bullet object is missing or not a rigid
// body.
btRigidBody* simulated(ColliderState* state) { return state ? PhysicsScene::rigid(*state) : nullptr; }

}  // namespace

RigidBody::~RigidBody() {
    // Detaching clears physics_, so a body already detached is not removed a second time.
    if (physics_) physics_->scene().removeBody(*this);
}

glm::vec3 RigidBody::velocity() const {
    if (btRigidBody* rb = simulated(bound_)) return PhysicsScene::gl(rb->getLinearVelocity());
    return velocity_;
}

void RigidBody::setVelocity(glm::vec3 velocity) {
    if (!finite(velocity)) {
        world().log.once(LogLevel::Error, describe("RigidBody") + ":velocity nan", describe("RigidBody") + ": a velocity that is not a number ignored");
        return;
    }
    velocity_ = velocity;
    if (btRigidBody* rb = simulated(bound_); rb && !isKinematic) {
        rb->setLinearVelocity(PhysicsScene::bt(velocity));
        // Bullet does not wake a sleeping body when its velocity is set, so without this the new
        // value would move nothing.
        rb->activate(true);
    }
}

glm::vec3 RigidBody::angularVelocity() const {
    if (btRigidBody* rb = simulated(bound_)) return glm::degrees(PhysicsScene::gl(rb->getAngularVelocity()));
    return angularVelocity_;
}

void RigidBody::setAngularVelocity(glm::vec3 degreesPerSecond) {
    if (!finite(degreesPerSecond)) {
        world().log.once(LogLevel::Error, describe("RigidBody") + ":angular nan", describe("RigidBody") + ": an angular velocity that is not a number ignored");
        return;
    }
    angularVelocity_ = degreesPerSecond;
    if (btRigidBody* rb = simulated(bound_); rb && !isKinematic) {
        // Bullet works in radians: 180 degrees per second goes in as about 3.14, and the getter
        // converts back.
        rb->setAngularVelocity(PhysicsScene::bt(glm::radians(degreesPerSecond)));
        rb->activate(true);
    }
}

void RigidBody::attached() {
    physics_ = &world().system<PhysicsWorld>();
    physics_->scene().addBody(*this);
}

void RigidBody::activeChanged(bool) {
    if (physics_) physics_->scene().bodyChanged(object());
}

void RigidBody::detaching() {
    if (!physics_) return;
    physics_->scene().removeBody(*this);
    physics_ = nullptr;
}

void RigidBody::fields(FieldVisitor& f) {
    f.field("mass", mass).positive();
    f.field("useGravity", useGravity);
    f.field("isKinematic", isKinematic);
    f.field("freezeRotation", freezeRotation);
    f.field("linearDamping", linearDamping).range(0, 1);
    f.field("angularDamping", angularDamping).range(0, 1);
}

}  // namespace eb
