#pragma once
// An object of a scene: name, tag, active flag, transform and components. The world owns it;
// hold it through a Handle when it is not yours.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace eb {

class World;

class SceneObject {
public:
    SceneObject(World& world, std::string objectName);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    Transform transform{*this};

    World& world() const { return *world_; }
    // "Root/Parent/Name": how error lines name the object.
    std::string path() const;

    // Showing and hiding. A hidden object (or one under a hidden parent) runs no behaviours.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // Kept, with its children, when another scene loads.
    void surviveLoads() { survivesLoads_ = true; }
    bool survivesLoads() const;
    bool destroyRequested() const { return destroyRequested_; }

    // Moved by an engine subsystem (a navigation agent, an animation player): it and its
    // children are never static geometry, whatever other subsystem asks. The subsystem that
    // drives the object marks it while it does.
    void addDriver() { ++drivers_; }
    void removeDriver() { --drivers_; }
    bool drivenInHierarchy() const;  // this object or one above it is driven

    // Components
    template <class T, class... Args>
    T& add(Args&&... args);
    template <class T>
    T* get() const;                      // the first component of type T, or null
    template <class T>
    std::vector<T*> getAll() const;
    template <class T>
    T* getInChildren() const;            // this object first, then shown descendants
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls f(Behaviour&) for each behaviour that has been created and is active and enabled;
    // how the engine delivers physics callbacks to "the behaviours on an object".
    template <class F>
    void forEachLiveBehaviour(F&& f) const;

    bool hasBehaviours() const { return !behaviours_.empty(); }
    const std::shared_ptr<void>& lifeToken() const { return life_; }
    // Its place in the order the world made its objects (the order finds walk them in).
    std::uint64_t creationOrder() const { return creationOrder_; }

    // Engine use
    void refreshActiveInHierarchy();

private:
    friend class World;
    void attach(std::unique_ptr<Component> component);
    void notifyActiveChanged();

    World* world_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool survivesLoads_ = false;
    bool destroyRequested_ = false;
    int drivers_ = 0;
    std::vector<Behaviour*> behaviours_;  // its components that are behaviours, in their order
    std::uint64_t creationOrder_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<void> life_ = std::make_shared<char>(0);
};

// The first component of type T on the object that holder holds; null when the handle is empty
// or the object has none. How a behaviour reaches another through a scene-set reference.
template <class T>
T* componentOn(const Handle<SceneObject>& holder) {
    return holder ? holder->get<T>() : nullptr;
}

template <class T, class... Args>
T& SceneObject::add(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "only components can be added to a scene object");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    attach(std::move(component));
    return ref;
}

template <class T>
T* SceneObject::get() const {
    for (const auto& c : components_) {
        if (!Component::mayBe<T>(*c)) continue;
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getAll() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
        if (!Component::mayBe<T>(*c)) continue;
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested()) found.push_back(t);
    }
    return found;
}

template <class T>
T* SceneObject::getInChildren() const {
    if (T* own = get<T>()) return own;
    for (Transform* child : transform.children())
        if (child->object().activeInHierarchy())
            if (T* found = child->object().getInChildren<T>()) return found;
    return nullptr;
}

template <class F>
void SceneObject::forEachLiveBehaviour(F&& f) const {
    // By index: a callback may add components to this object (they wait for their created()).
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        // isActiveAndEnabled() spelt out: its object is this one.
        if (b->hasCreated() && b->enabled() && activeInHierarchy_) f(*b);
    }
}

}  // namespace eb
