#pragma once
// A part of a scene object. Behaviours (game code) derive from Behaviour; the engine's own
// components (colliders, sources, renderers) derive from Component and use the engine hooks.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace eb {

class Behaviour;
class FieldVisitor;
class SceneObject;
class Transform;
class World;

class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    World& world() const;

    // A switched-off component stays on its object but takes no part in the frame.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabled_ && *objectShown_; }  // and its object shown in the hierarchy
    bool destroyRequested() const { return destroyRequested_; }

    const std::shared_ptr<void>& lifeToken() const { return life_; }

    // "<what> on 'Root/Object'": how every error line names a component's object.
    std::string describe(std::string_view what) const;

    // The fields a scene file may set, listed once (see Fields.h). None by default.
    virtual void fields(FieldVisitor& /*visitor*/) {}

    // False when c cannot be a T: a quick test before a cast in the searches, which need not
    // cast the engine's own components when they look for a behaviour.
    template <class T>
    static bool mayBe(const Component& c) {
        if constexpr (std::is_base_of_v<Behaviour, T>)
            return c.behaviour_ != nullptr;
        else
            return true;
    }

protected:
    Component() = default;

    // Engine hooks, called by the engine only.
    virtual void attached() {}                 // just added to its object
    virtual void activeChanged(bool /*on*/) {} // isActiveAndEnabled() changed
    virtual void detaching() {}                // about to be destroyed

private:
    friend class Behaviour;
    friend class SceneObject;
    friend class World;
    // Tells the component when isActiveAndEnabled() differs from what it was last told.
    // Retiring (going away) always reads as off.
    void syncActive(bool retiring = false);

    SceneObject* object_ = nullptr;
    const bool* objectShown_ = nullptr;  // its object's activeInHierarchy(), read without a call
    Behaviour* behaviour_ = nullptr;  // this, when it is a behaviour: the frame's walks need no cast
    bool enabled_ = true;
    bool wasActive_ = false;
    bool destroyRequested_ = false;
    std::shared_ptr<void> life_ = std::make_shared<char>(0);
};

}  // namespace eb
