/*
 * Adapts typed values, handles and enums to the calls of a FieldVisitor. A handle or list of
 * handles is wrapped in closures that turn an object and an index into a typed target and back, so
 * the receiver needs no T. The closures refer to the caller's handle or list, which must outlive
 * them.
 */
#pragma once
// Template bodies of Fields.h; read that header for the API.

#include <typeinfo>

#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"

namespace eb {
namespace fields_detail {

// target must not be null for a component type; both callers check first. With two components of
// type T, index 1 gives the second, while 2 and -1 give null.
template <class T>
T* pick(SceneObject* target, int index) {
    if constexpr (std::is_same_v<T, SceneObject>) {
        return index == 0 ? target : nullptr;
    } else {
        auto all = target->getAll<T>();
        return index >= 0 && static_cast<std::size_t>(index) < all.size() ? all[static_cast<std::size_t>(index)] : nullptr;
    }
}

template <class T>
SceneObject* objectOf(T* t) {
    if (!t) return nullptr;
    if constexpr (std::is_same_v<T, SceneObject>)
        return t;
    else
        return &t->object();
}

template <class T>
const char* typeName() {
    if constexpr (std::is_same_v<T, SceneObject>)
        return "SceneObject";
    else
        return typeid(T).name();
}

}  // namespace fields_detail

// Visiting at destruction means limits_ holds whatever was set on the line during its life.
template <class T>
FieldLine<T>::~FieldLine() {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string> || std::is_same_v<T, std::vector<std::string>>)
        visitor_.visit(name_, value_);
    else
        visitor_.visit(name_, value_, limits_);
}

template <class T>
void FieldVisitor::ref(std::string_view name, Handle<T>& handle, Need need) {
    RefField r;
    r.need = need;
    r.typeName = fields_detail::typeName<T>();
    r.assign = [&handle](SceneObject* target, int index) {
        if (!target) {
            handle.reset();
            return true;
        }
        T* found = fields_detail::pick<T>(target, index);
        // A failed pick leaves the handle as it was.
        if (!found) return false;
        handle = Handle<T>(found);
        return true;
    };
    r.target = [&handle] { return fields_detail::objectOf<T>(handle.get()); };
    ref(name, std::move(r));
}

template <class T>
void FieldVisitor::refList(std::string_view name, std::vector<Handle<T>>& list, Need need) {
    RefListField r;
    r.need = need;
    r.typeName = fields_detail::typeName<T>();
    r.clear = [&list] { list.clear(); };
    // Unlike assign in ref(), a null target is refused here and adds no entry.
    r.append = [&list](SceneObject* target, int index) {
        T* found = target ? fields_detail::pick<T>(target, index) : nullptr;
        if (!found) return false;
        list.emplace_back(found);
        return true;
    };
    r.targets = [&list] {
        std::vector<SceneObject*> out;
        // Empty handles stay in as nulls, so positions match the list.
        for (auto& h : list) out.push_back(fields_detail::objectOf<T>(h.get()));
        return out;
    };
    refList(name, std::move(r));
}

// The constraint keeps int out, so the inner call reaches the int overload instead of recursing.
template <class E>
    requires std::is_enum_v<E>
void FieldVisitor::choice(std::string_view name, E& value, const std::vector<std::string_view>& names) {
    int index = static_cast<int>(value);
    choice(name, index, names);
    value = static_cast<E>(index);
}

}  // namespace eb
