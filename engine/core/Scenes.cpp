/*
 * Keeps a table of named scene builders and moves the world from one scene to another. load() only
 * notes an index, which applyPending() takes up later, while loadNow() drops any noted load and
 * goes ahead at once. Both end in perform(), which unloads the old scene, builds the new one and
 * then calls the listeners whose owners still live.
 */
#include "engine/core/Scenes.h"

#include <cassert>

#include "engine/core/World.h"

namespace eb {

int Scenes::add(std::string name, Builder build) {
    const int existing = indexOf(name);
    if (existing >= 0) {
        // A known name keeps its index and only its builder changes, so indices handed out earlier
        // still mean the same scene.
        entries_[static_cast<std::size_t>(existing)].build = std::move(build);
        return existing;
    }
    entries_.push_back({std::move(name), std::move(build)});
    return static_cast<int>(entries_.size()) - 1;
}

int Scenes::indexOf(std::string_view name) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == name) return static_cast<int>(i);
    return -1;
}

const Scenes::Builder* Scenes::builder(std::string_view name) const {
    const int index = indexOf(name);
    return index < 0 ? nullptr : &entries_[static_cast<std::size_t>(index)].build;
}

void Scenes::load(std::string_view name) {
    const int index = indexOf(name);
    if (index < 0) {
        world_.log.error("cannot load scene '" + std::string(name) + "': no scene of that name is registered");
        return;
    }
    // A second load() before the pending one runs replaces it, so only the last is performed.
    pending_ = index;
}

void Scenes::loadNow(std::string_view name) {
    const int index = indexOf(name);
    if (index < 0) {
        world_.log.error("cannot load scene '" + std::string(name) + "': no scene of that name is registered");
        return;
    }
    if (world_.busy())
        world_.refuseWhileBusy("Scenes::loadNow('" + std::string(name) +
                               "') called while the world runs its behaviours and systems; use Scenes::load, which "
                               "takes effect after the frame");
    pending_ = -1;
    perform(index);
}

void Scenes::onLoaded(LoadedCallback callback, Handle<Component> owner) {
    assert(owner && "an after-load callback needs a live owner, whose end ends it");
    if (!owner) {
        world_.log.error("an after-load callback was given no live owner; it is not registered");
        return;
    }
    listeners_.push_back({std::move(callback), std::move(owner)});
}

void Scenes::applyPending() {
    if (pending_ < 0) return;
    const int index = pending_;
    // Cleared before perform(), so a load() made by the builder or a listener stays pending for
    // the next call instead of being wiped.
    pending_ = -1;
    perform(index);
}

void Scenes::perform(int index) {
    world_.unloadScene();
    active_ = index;
    activeName_ = entries_[static_cast<std::size_t>(index)].name;
    world_.log.info("scene '" + activeName_ + "' loaded");
    entries_[static_cast<std::size_t>(index)].build(world_);
    world_.sceneBuilt();

    std::erase_if(listeners_, [](const Listener& l) { return !l.owner; });
    // By index: a callback may register another one (it runs from the next load on).
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count && i < listeners_.size(); ++i) {
        // An earlier callback in this loop may have ended this owner since the sweep above.
        if (!listeners_[i].owner) continue;
        // A copy, because a callback that registers another can make the vector grow, which would
        // destroy the stored function while it runs.
        auto callback = listeners_[i].callback;
        callback(index);
    }
}

}  // namespace eb
