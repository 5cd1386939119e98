/*
 * Holds each object's pose relative to its parent and derives the world pose on demand. The
 * setters turn world values into local ones and then call touch(). World matrix, rotation, scale
 * and chain stamp are computed when read, marked by bits in cached_, and kept until forgetCached()
 * clears them down the subtree. setParent() and unlinkForDestroy() keep parent pointers, child
 * lists and depths in step, which the walks up and down the hierarchy rely on.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/ProgrammerError.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace eb {

glm::vec3 Transform::position() const {
    // The parent's matrix is enough, since an object's own rotation and scale do not move its
    // origin.
    return parent_ ? glm::vec3(parent_->localToWorld() * glm::vec4(localPosition_, 1.0f)) : localPosition_;
}

// Logs each cause once, so a bad value set every frame does not flood the log. The next accepted
// value clears the bit, and a later failure is then reported again.
void Transform::refuse(Refusal cause, const std::string& why) {
    if (said_ & cause) return;
    said_ |= cause;
    owner_->world().log.error("Transform of '" + owner_->path() + "': " + why);
}

bool Transform::acceptRotation(const glm::quat& rotation) {
    const float lengthSquared = glm::dot(rotation, rotation);
    // A length of 1e-6 or less, or a component that is not finite, cannot be normalised to a
    // usable turn. A quaternion of length 2 passes, and the callers bring it back to 1.
    if (std::isfinite(lengthSquared) && lengthSquared > 1e-12f) {
        said_ &= ~kZeroRotation;
        return true;
    }
    refuse(kZeroRotation, "a rotation that is zero or not a number is no rotation; the rotation is kept");
    return false;
}

void Transform::setPosition(glm::vec3 position) {
    if (parent_) {
        const glm::mat4 parentMatrix = parent_->localToWorld();
        // The determinant is the product of the scales down the chain: a uniform 0.001 gives 1e-9
        // and passes, while 0.00001 gives 1e-15 and is refused, as zero is, because the inverse
        // below would blow up.
        const float det = glm::determinant(parentMatrix);
        if (!std::isfinite(det) || std::abs(det) < 1e-12f) {
            refuse(kSingularParent, "cannot be placed at a world position under a parent of zero scale; the local "
                                    "position is kept");
            return;
        }
        said_ &= ~kSingularParent;
        localPosition_ = glm::vec3(glm::inverse(parentMatrix) * glm::vec4(position, 1.0f));
    } else {
        localPosition_ = position;
    }
    touch();
}

void Transform::setLocalRotation(const glm::quat& rotation) {
    if (!acceptRotation(rotation)) return;
    localRotation_ = glm::normalize(rotation);
    touch();
}

glm::quat Transform::rotation() const {
    if (!parent_) return localRotation_;
    if (!(cached_ & kRotation)) {
        worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
        cached_ |= kRotation;
    }
    return worldRotation_;
}

void Transform::setRotation(const glm::quat& rotation) {
    if (!acceptRotation(rotation)) return;
    // World is parent times local, so local is the parent's inverse times world: under a parent
    // turned 90 degrees about +y, a world turn of 120 degrees is stored as 30.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation);
    touch();
}

glm::vec3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    if (!(cached_ & kScale)) {
        // Multiplied axis by axis, ignoring the rotations between, so under a turned and unevenly
        // scaled parent this only approximates what the matrix does.
        worldScale_ = parent_->lossyScale() * localScale_;
        cached_ |= kScale;
    }
    return worldScale_;
}

std::uint64_t Transform::chainStamp() const {
    if (!parent_) return stamp_;
    if (!(cached_ & kChain)) {
        // The highest stamp from here up to the root, so a change to an ancestor shows here too: a
        // stamp of 5 under a parent at 9 gives 9.
        chainStamp_ = std::max(stamp_, parent_->chainStamp());
        cached_ |= kChain;
    }
    return chainStamp_;
}

void Transform::listMoved() {
    World& world = owner_->world();
    if (!world.recordsMoves()) return;
    listedMoved_ = true;
    world.movedTransforms().push_back(this);
}

void Transform::forgetMoved(std::vector<Transform*>& moved) {
    for (Transform* t : moved) t->listedMoved_ = false;
    moved.clear();
}

void Transform::forgetCached() {
    // By a stack, not recursion, so a deep hierarchy cannot run out of it; kept between calls
    // (the main thread's, as the frame is), so moving makes no allocation.
    static std::vector<Transform*> stack;
    stack.push_back(this);
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->cached_ = 0;
        // Filling a cache also fills it on the parents between, so a child with no bits has none
        // below it and its branch can be skipped. The starting transform is cleared and searched
        // regardless, since a root answers most reads without setting a bit.
        for (Transform* child : t->children_)
            if (child->cached_) stack.push_back(child);
    }
}

void Transform::rotate(glm::vec3 axis, float degrees, Space relativeTo) {
    const glm::quat turn = angleAxis(degrees, axis);
    if (relativeTo == Space::Local) {
        // A turn multiplied on the right is about the object's own axes; on the left, as in the
        // other branch, it is about the world's.
        localRotation_ = glm::normalize(localRotation_ * turn);
        touch();
    } else {
        setRotation(turn * rotation());
    }
}

void Transform::lookAt(glm::vec3 worldTarget, glm::vec3 up) { setRotation(lookRotation(worldTarget - position(), up)); }

void Transform::setParent(Transform* parent, bool keepWorldPose) {
    // A cycle would make every walk up the hierarchy endless: no caller can mean it. Scene
    // files are checked before they get here, naming the object.
    if (parent == this || (parent && parent->isDescendantOf(*this)))
        programmerError("Transform::setParent: '" + parent->object().path() + "' cannot become the parent of '" +
                        owner_->path() + "', which is itself or above it: parents would make a cycle");
    if (parent == parent_) return;
    // Read before the links change, as afterwards both would be worked out through the new parent.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    setDepth(parent_ ? parent_->depth_ + 1 : 0);
    touch();
    // Only position and rotation are kept. The local scale stays, so an object of scale 1 moved
    // from the root to a parent of scale 2 doubles in size.
    if (keepWorldPose) {
        setPosition(worldPos);
        setRotation(worldRot);
    }
    // The new parent may differ in being shown or hidden, so the object's own flag and those below
    // it are worked out again.
    owner_->refreshActiveInHierarchy();
}

void Transform::unlinkForDestroy(std::span<SceneObject* const> dying) {
    // A dying object is known by its empty life token, so the tokens must be released before this
    // call.
    const auto going = [](const Transform* t) { return !t->owner_->lifeToken(); };

    // Parents that stay lose their dying children in one pass each, not one search per child.
    std::vector<Transform*> staying;
    for (SceneObject* o : dying) {
        Transform* parent = o->transform.parent_;
        if (parent && !going(parent)) staying.push_back(parent);
    }
    std::sort(staying.begin(), staying.end());
    staying.erase(std::unique(staying.begin(), staying.end()), staying.end());
    for (Transform* parent : staying) {
        std::erase_if(parent->children_, going);
        parent->touch();
    }
    for (SceneObject* o : dying) {
        Transform& t = o->transform;
        t.parent_ = nullptr;
        t.depth_ = 0;
        t.touch();
        for (Transform* child : t.children_) {
            child->parent_ = nullptr;
            child->depth_ = 0;  // dying too: its own children are reached as it is
            child->touch();
        }
        t.children_.clear();
    }
    // The touches above listed the dying too: nothing may keep them past their end.
    if (!dying.empty()) std::erase_if(dying.front()->world().movedTransforms(), going);
}

Transform* Transform::find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->object().name != head) continue;
        if (slash == std::string_view::npos) return child;
        // Siblings may share a name, so a dead end goes on to the next: with two children called
        // Arm, "Arm/Hand" finds a Hand under the second if the first has none.
        if (Transform* found = child->find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool Transform::isDescendantOf(const Transform& other) const {
    // Only what stands deeper can hang below other, at other's depth on the way up.
    if (other.depth_ >= depth_) return false;
    const Transform* t = this;
    // From depth 5 to an other at depth 2 takes three steps and one comparison. An exact depth_
    // also keeps the walk from running past the root.
    for (int d = depth_; d > other.depth_; --d) t = t->parent_;
    return t == &other;
}

void Transform::setDepth(int depth) {
    depth_ = depth;
    for (Transform* child : children_) child->setDepth(depth + 1);
}

glm::mat4 Transform::localMatrix() const {
    // Applied to a point from right to left: scale first, then rotation, then translation.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

glm::mat4 Transform::localToWorld() const {
    if (!(cached_ & kMatrix)) {
        world_ = parent_ ? parent_->localToWorld() * localMatrix() : localMatrix();
        cached_ |= kMatrix;
    }
    return world_;
}

// Inverted anew on each call, so code converting many points should fetch this matrix once.
glm::mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

glm::vec3 Transform::transformPoint(glm::vec3 local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(worldToLocal() * glm::vec4(world, 1.0f));
}

}  // namespace eb
