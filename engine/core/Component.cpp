/*
 * Reaches the world and transform through the owning object, and turns changes of the enabled flag
 * into activeChanged calls.
 */
#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"

namespace eb {

Transform& Component::transform() const { return object_->transform; }
World& Component::world() const { return object_->world(); }

std::string Component::describe(std::string_view what) const {
    return std::string(what) + " on '" + object_->path() + "'";
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    syncActive();
}

void Component::syncActive(bool retiring) {
    const bool now = !retiring && isActiveAndEnabled();
    if (now == wasActive_) return;
    // Stored before the hook runs, so a setEnabled made inside activeChanged compares against the
    // new state.
    wasActive_ = now;
    activeChanged(now);
}

}  // namespace eb
