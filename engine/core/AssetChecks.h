#pragma once
// Whether an asset of some kind exists, for components of the engine's core that name assets
// kept by a subsystem the core cannot see (a GUI texture's picture lives in the renderer's
// library). The subsystem installs its check once at start-up; without one, any name passes.

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace eb {

class World;

class AssetChecks {
public:
    using Check = std::function<bool(World& world, std::string_view name)>;

    void set(std::string kind, Check check) { checks_[std::move(kind)] = std::move(check); }
    bool exists(std::string_view kind, World& world, std::string_view name) const {
        auto it = checks_.find(kind);
        return it == checks_.end() || it->second(world, name);
    }

    static AssetChecks& global() {
        static AssetChecks checks;
        return checks;
    }

private:
    std::map<std::string, Check, std::less<>> checks_;
};

}  // namespace eb
