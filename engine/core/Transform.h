#pragma once
// Where a scene object is: a pose relative to its parent, and the hierarchy of objects.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Rotation.h"

namespace eb {

class SceneObject;

enum class Space { Local, World };

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return *owner_; }

    // World space. A rotation that is no rotation (all zero, or not a number) and a world
    // position under a parent of zero scale (no inverse) are refused with one error naming
    // the object; the pose is kept.
    glm::vec3 position() const;
    void setPosition(glm::vec3 position);
    glm::quat rotation() const;
    void setRotation(const glm::quat& rotation);
    glm::vec3 eulerAngles() const { return toEuler(rotation()); }
    void setEulerAngles(glm::vec3 degrees) { setRotation(fromEuler(degrees)); }
    glm::vec3 lossyScale() const;

    // Parent space
    glm::vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(glm::vec3 position) {
        localPosition_ = position;
        touch();
    }
    glm::quat localRotation() const { return localRotation_; }
    void setLocalRotation(const glm::quat& rotation);
    glm::vec3 localEulerAngles() const { return toEuler(localRotation_); }
    void setLocalEulerAngles(glm::vec3 degrees) { setLocalRotation(fromEuler(degrees)); }
    glm::vec3 localScale() const { return localScale_; }
    void setLocalScale(glm::vec3 scale) {
        localScale_ = scale;
        touch();
    }

    // Axes in world space
    glm::vec3 forward() const { return rotation() * kForward; }
    glm::vec3 right() const { return rotation() * kRight; }
    glm::vec3 up() const { return rotation() * kUp; }

    // Moving
    void rotate(glm::vec3 axis, float degrees, Space relativeTo = Space::Local);
    void translate(glm::vec3 worldDelta) { setPosition(position() + worldDelta); }
    void lookAt(glm::vec3 worldTarget, glm::vec3 up = kUp);

    // Hierarchy
    Transform* parent() const { return parent_; }
    // keepWorldPose: the object stays where it is in the world; otherwise its local pose is kept.
    // Making a transform its own parent or ancestor is a programmer error: the process stops.
    void setParent(Transform* parent, bool keepWorldPose = true);
    const std::vector<Transform*>& children() const { return children_; }
    Transform* find(std::string_view path) const;  // a child by name; "a/b" walks down
    bool isDescendantOf(const Transform& other) const;
    int depth() const { return depth_; }  // parents above it: 0 for a top-level transform

    // Matrices and conversions
    glm::mat4 localMatrix() const;
    glm::mat4 localToWorld() const;
    glm::mat4 worldToLocal() const;
    glm::vec3 transformPoint(glm::vec3 local) const;
    glm::vec3 transformDirection(glm::vec3 local) const { return rotation() * local; }
    glm::vec3 inverseTransformPoint(glm::vec3 world) const;
    glm::vec3 inverseTransformDirection(glm::vec3 world) const { return glm::inverse(rotation()) * world; }

    // Engine use: the objects are destroyed (their life tokens already gone): each leaves its
    // parent and drops its children. Linear in their number, however they are spread over
    // parents: a parent that stays is pruned once.
    static void unlinkForDestroy(std::span<SceneObject* const> dying);
    // Engine use: every change of a local pose or a parent takes a new number from one counter
    // shared by all transforms, so a subsystem can tell cheaply whether anything moved.
    std::uint64_t changeStamp() const { return stamp_; }
    // The newest stamp of this transform and its parents: it grows whenever the world pose may have.
    std::uint64_t chainStamp() const;
    static std::uint64_t latestChangeStamp() { return lastStamp_; }
    // Engine use: the world's list of moved transforms (World::movedTransforms) was emptied.
    static void forgetMoved(std::vector<Transform*>& moved);

private:
    enum Refusal : unsigned { kZeroRotation = 1, kSingularParent = 2 };
    // World values kept from the last time they were asked for; a change of this pose or of a
    // parent's drops them here and below, so what stands still never computes them again.
    enum Cached : unsigned { kMatrix = 1, kRotation = 2, kScale = 4, kChain = 8 };
    void touch() {
        stamp_ = ++lastStamp_;
        forgetCached();
        if (!listedMoved_) listMoved();
    }
    void forgetCached();
    void setDepth(int depth);  // and its children's below it
    void listMoved();  // on the world's list of moved transforms, when it keeps one
    bool acceptRotation(const glm::quat& rotation);  // false (said once) for a zero or NaN one
    void refuse(Refusal cause, const std::string& why);

    inline static std::uint64_t lastStamp_ = 0;  // main thread only, like the rest of the frame
    SceneObject* owner_;
    Transform* parent_ = nullptr;
    int depth_ = 0;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0, 0, 0};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1, 1, 1};
    std::uint64_t stamp_ = 0;
    // Below a top-level transform a value is kept only while its parent's is, so a transform
    // with nothing kept has nothing kept below it either (a top-level one keeps its own
    // rotation, scale and stamp without a copy).
    mutable unsigned cached_ = 0;
    mutable glm::mat4 world_{1.0f};
    mutable glm::quat worldRotation_{1, 0, 0, 0};
    mutable glm::vec3 worldScale_{1, 1, 1};
    mutable std::uint64_t chainStamp_ = 0;
    bool listedMoved_ = false;
    unsigned said_ = 0;  // refusals already logged, until the transform is set right again
};

}  // namespace eb
