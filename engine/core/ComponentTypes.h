#pragma once
// Component classes by the name scene files use ("Joystick", "Collider"), so a scene file can
// add them to its objects. Each subsystem registers its own classes once at start-up.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"

namespace eb {

class ComponentTypes {
public:
    using Make = std::function<Component&(SceneObject&)>;

    template <class T>
    void add(std::string name) {
        types_[std::move(name)] = [](SceneObject& object) -> Component& { return object.add<T>(); };
    }
    bool has(std::string_view name) const { return types_.find(name) != types_.end(); }
    // Adds a component of the named class to object; null for an unknown name.
    Component* make(std::string_view name, SceneObject& object) const {
        auto it = types_.find(name);
        return it == types_.end() ? nullptr : &it->second(object);
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& [name, make] : types_) out.push_back(name);
        return out;
    }

    // The process's one table: classes are code, the same for every world.
    static ComponentTypes& global() {
        static ComponentTypes types;
        return types;
    }

private:
    std::map<std::string, Make, std::less<>> types_;
};

}  // namespace eb
