/*
 * Scales its object up and eases it back while a countdown runs; play() starts the count and
 * frame() ends it by restoring the stored size and hiding the flash.
 */
#include "game/enemies/ScareFlash.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "game/Visibility.h"

namespace game {

void ScareFlash::fields(eb::FieldVisitor& f) {
    f.field("frames", frames);
    f.field("zoomFrom", zoomFrom);
    f.ref("flash", flash, eb::Need::Optional);
    f.field("onShow", onShow);
}

void ScareFlash::created() {
    restScale_ = object().transform.localScale();
    if (onShow) play();
}

void ScareFlash::play() {
    // During a running jolt the current scale is already zoomed, so the stored one is kept.
    if (left_ == 0) restScale_ = object().transform.localScale();
    left_ = std::max(frames, 1);
    object().transform.setLocalScale(restScale_ * zoomFrom);
    show(flash);
}

void ScareFlash::frame() {
    if (left_ == 0) return;
    if (--left_ == 0) {
        object().transform.setLocalScale(restScale_);
        hide(flash);
        return;
    }
    // From zoomFrom at the first frame towards the object's own size at the last, easing out.
    const float t = 1 - static_cast<float>(left_) / static_cast<float>(std::max(frames, 1));
    // With 3 frames from 1.3 the scales run 1.3, 1.13, 1.03, 1.
    const float eased = 1 - (1 - t) * (1 - t);
    object().transform.setLocalScale(restScale_ * (zoomFrom + (1 - zoomFrom) * eased));
}

}  // namespace game
