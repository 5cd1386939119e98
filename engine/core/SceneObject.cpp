/*
 * Works out what an object takes from its place in the hierarchy. Its path, survival and driven
 * state are found by walking up the parents on each call, while the shown flag is stored and
 * pushed down to the children when it changes.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/World.h"

namespace eb {

SceneObject::SceneObject(World& world, std::string objectName) : name(std::move(objectName)), world_(&world) {}

SceneObject::~SceneObject() = default;

std::string SceneObject::path() const {
    std::string path = name;
    for (const Transform* t = transform.parent(); t; t = t->parent()) path = t->object().name + "/" + path;
    return path;
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActiveInHierarchy();
}

bool SceneObject::survivesLoads() const {
    for (const Transform* t = &transform; t; t = t->parent())
        if (t->object().survivesLoads_) return true;
    return false;
}

bool SceneObject::drivenInHierarchy() const {
    for (const Transform* t = &transform; t; t = t->parent())
        if (t->object().drivers_ > 0) return true;
    return false;
}

void SceneObject::refreshActiveInHierarchy() {
    const Transform* parent = transform.parent();
    const bool now = activeSelf_ && (!parent || parent->object().activeInHierarchy());
    // An unchanged result ends the descent, as children depend only on this flag and their own:
    // showing a parent leaves a child that is itself hidden as it was, with all below it.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    notifyActiveChanged();
    for (Transform* child : transform.children()) child->object().refreshActiveInHierarchy();
}

void SceneObject::notifyActiveChanged() {
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->syncActive();
}

void SceneObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object_ = this;
    // A pointer, not a copy, so the component sees each later change of the flag.
    c.objectShown_ = &activeInHierarchy_;
    if (c.behaviour_) behaviours_.push_back(c.behaviour_);
    components_.push_back(std::move(component));
    world_->componentAdded(c);
}

}  // namespace eb
