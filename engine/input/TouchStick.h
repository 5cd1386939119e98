#pragma once
// An on-screen look stick of the platform: a finger that lands in its zone latches it, and the
// finger's offset from where it landed, over the radius, gives the axes "Horizontal" and
// "Vertical" in [-1, 1]. The input's look deflection (desktop keys, a game controller) and
// setKeyDeflection add their own.

#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"

namespace eb {

class TouchStick : public Component {
public:
    Rect zone{0, 0, 0, 0};   // pixels; an empty zone means the right half of the safe area
    float radius = 120.0f;   // pixels of finger travel for full deflection

    float axis(std::string_view name) const;  // "Horizontal" or "Vertical"; others read 0
    glm::vec2 value() const;                  // both axes, clamped to [-1, 1]
    bool isHeld() const { return finger_ >= 0; }
    void setKeyDeflection(glm::vec2 deflection) { keys_ = deflection; }

    Rect effectiveZone() const;  // the zone, or the right half of the safe area when it is empty

    // Engine use: read this frame's touches.
    void update();

    // The fields a scene file sets (see Fields.h).
    void fields(FieldVisitor& f) override;

protected:
    void attached() override;
    void activeChanged(bool on) override;

private:

    int finger_ = -1;
    glm::vec2 origin_{0, 0};
    glm::vec2 touch_{0, 0};
    glm::vec2 keys_{0, 0};
    glm::vec2 inputLook_{0, 0};  // this frame's Input::lookDeflection()
};

}  // namespace eb
