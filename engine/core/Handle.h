#pragma once
// A reference to a scene object or component that the engine owns. It reads as empty once the
// target is destroyed, so a behaviour never holds a dangling pointer. An empty handle is a
// normal state: test it before use where the target is optional.

#include <cassert>
#include <concepts>
#include <memory>
#include <type_traits>

namespace eb {

template <class T>
class Handle {
public:
    Handle() = default;
    // From a live target (a SceneObject or a Component, or a class derived from one).
    Handle(T* target) : target_(target) {  // NOLINT: implicit on purpose, handles read like pointers
        if (target) life_ = target->lifeToken();
    }
    // Only upcasts convert implicitly (a Handle<Collider> is a Handle<Component>); going the
    // other way is cast<U>(), which checks.
    template <class U>
        requires std::convertible_to<U*, T*>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.get())) {}

    // The same target as a U when it is one; empty when it is not (or the target is gone).
    template <class U>
    Handle<U> cast() const {
        if constexpr (std::is_convertible_v<T*, U*>) {
            return Handle<U>(get());
        } else {
            static_assert(std::is_polymorphic_v<T> && std::is_base_of_v<T, U>, "cast() goes from a class to one derived from it");
            return Handle<U>(dynamic_cast<U*>(get()));
        }
    }

    T* get() const { return life_.expired() ? nullptr : target_; }
    T* operator->() const {
        T* target = get();
        assert(target && "empty handle dereferenced");
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() { *this = Handle(); }

private:
    T* target_ = nullptr;
    std::weak_ptr<void> life_;
};

}  // namespace eb
