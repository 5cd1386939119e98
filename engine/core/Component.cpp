#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"

namespace eb {

Transform& Component::transform() const { return object_->transform; }
World& Component::world() const { return object_->world(); }

bool Component::isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    const bool now = isActiveAndEnabled();
    if (now != wasActive_) {
        wasActive_ = now;
        activeChanged(now);
    }
}

}  // namespace eb
