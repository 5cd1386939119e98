#pragma once
// Scenes registered by name with a build index. A load takes effect after the current frame.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eb {

class World;

class Scenes {
public:
    using Builder = std::function<void(World&)>;
    using LoadedCallback = std::function<void(int buildIndex)>;

    explicit Scenes(World& world) : world_(world) {}

    // Registration
    int add(std::string name, Builder build);  // returns the build index (0, 1, ...)
    bool has(std::string_view name) const { return indexOf(name) >= 0; }
    int indexOf(std::string_view name) const;  // -1 when unknown
    const Builder* builder(std::string_view name) const;  // null when unknown (a scene built into another world)

    // Loading. An unknown name is logged as an error and changes nothing.
    void load(std::string_view name);    // after the current frame
    // At once; for the app's boot and for tests. Refused (the process stops with a message)
    // from inside a callback, while the world runs its behaviours: use load() there.
    void loadNow(std::string_view name);
    bool loadPending() const { return pending_ >= 0; }

    const std::string& activeName() const { return activeName_; }
    int activeIndex() const { return active_; }

    // Called after every load with the loaded scene's build index, for as long as its owner
    // lives (the owner is required: a callback that outlived what it captured would run on
    // freed memory).
    void onLoaded(LoadedCallback callback, Handle<Component> owner);

    // Engine use: run the pending load, if any.
    void applyPending();

private:
    struct Entry {
        std::string name;
        Builder build;
    };
    struct Listener {
        LoadedCallback callback;
        Handle<Component> owner;
    };
    void perform(int index);

    World& world_;
    std::vector<Entry> entries_;
    std::vector<Listener> listeners_;
    int pending_ = -1;
    int active_ = -1;
    std::string activeName_;
};

}  // namespace eb
