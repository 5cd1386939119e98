#include "engine/input/TouchStick.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/TouchSticks.h"
#include "engine/core/Fields.h"

namespace eb {

Rect TouchStick::effectiveZone() const {
    if (zone.width > 0 && zone.height > 0) return zone;
    const Rect safe = world().screen.safeRect();  // a thumb cannot look from under a cut-out
    return {safe.x + safe.width * 0.5f, safe.y, safe.width * 0.5f, safe.height};
}

void TouchStick::attached() { world().system<TouchSticks>().add(*this); }

void TouchStick::activeChanged(bool on) {
    if (!on) {  // a hidden stick lets go of its finger
        finger_ = -1;
        touch_ = {0, 0};
        inputLook_ = {0, 0};
    }
}

void TouchStick::update() {
    inputLook_ = world().input.lookDeflection();
    const Rect area = effectiveZone();
    auto lifted = [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled; };
    // The held finger first, then a new one: a finger that lifts in the same frame as another
    // lands (the platform may hand the new one the lifted one's id) must not hide the landing.
    // A touch that begins is never the held finger, which began in an earlier frame.
    bool held = false;
    for (const Touch& t : world().input.touches()) {
        if (t.fingerId != finger_ || t.phase == TouchPhase::Began || lifted(t)) continue;
        touch_ = t.position - origin_;
        held = true;
    }
    if (!held) {
        finger_ = -1;
        touch_ = {0, 0};
        for (const Touch& t : world().input.touches()) {
            if (t.phase != TouchPhase::Began || !area.contains(t.position)) continue;
            finger_ = t.fingerId;
            origin_ = t.position;
            break;
        }
    }
}

glm::vec2 TouchStick::value() const {
    // With radius 120, 60 pixels right gives 0.5; a key deflection of 0.8 makes 1.3, clamped to 1.
    const glm::vec2 fromTouch = radius > 0 ? touch_ / radius : glm::vec2(0, 0);
    return glm::clamp(fromTouch + keys_ + inputLook_, glm::vec2(-1, -1), glm::vec2(1, 1));
}

float TouchStick::axis(std::string_view name) const {
    if (name == "Horizontal") return value().x;
    if (name == "Vertical") return value().y;
    return 0;
}

void TouchStick::fields(FieldVisitor& f) {
    f.field("zone", zone);
    f.field("radius", radius);
}

}  // namespace eb
