/*
 * Turns touches into a stick position and a tap count, and starts and stops the footsteps on the
 * way. With touchPad set, the position is the drag from where the finger landed; otherwise the
 * finger moves the knob's texture and the position is read back from where it stands. sceneStart()
 * must run before readInput(), because it lays out the rectangles the knob and the pad are
 * measured against. A finger latched by one joystick is let go by the others.
 */
#include "game/player/Joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/player/Footsteps.h"
#include "engine/core/Fields.h"

namespace game {
namespace {

float clampTo(float v, float a, float b) { return v < a ? a : (v > b ? b : v); }

// The knob's reach is scaled in absolute screen pixels, so the range comes out lopsided.
constexpr float kTravelScale = 1.09f;
constexpr float kPadHeldAlpha = 0.15f;
constexpr float kPadIdleAlpha = 0.025f;

}  // namespace

void Joystick::sceneStart() {
    // A new scene's joysticks are not the last scene's: gather afresh.
    enumeratedJoysticks = false;

    gui = object().get<eb::GuiTexture>();
    const float w = static_cast<float>(world().screen.width);
    const float h = static_cast<float>(world().screen.height);

    glm::vec3 p = transform().position();
    transform().setPosition({0, 0, p.z});  // pixel insets become absolute screen pixels

    // The pad's own formula, moved clear of a cut-out or a rounded corner by the safe area.
    const eb::Rect safe = world().screen.safeRect();
    // The size comes from the width alone, which keeps the pad square: on a 1000 by 500 screen
    // with no safe-area offset it is 110 by 110 at (90, 65).
    defaultRect = {safe.x + 0.09f * w, safe.y + 0.13f * h, 0.11f * w, 0.11f * w};
    if (joystickRing) {
        eb::Rect& ring = joystickRing->pixelInset;
        ring.width = 0.11f * w;
        ring.height = defaultRect.width;
        ring.x = defaultRect.x;  // with the pad, clear of a cut-out
        ring.y = defaultRect.y;
    }
    if (touchPad) {
        if (gui && !gui->texture.empty()) touchZone = defaultRect;
    } else {
        // The limits are for the knob's corner, half a pad either way: a pad at x 90 and 110 wide
        // gives a centre of 145 and limits of 35 and 145.
        guiTouchOffset = {defaultRect.width * 0.5f, defaultRect.height * 0.5f};
        guiCenter = {defaultRect.x + guiTouchOffset.x, defaultRect.y + guiTouchOffset.y};
        guiBoundary.min = {defaultRect.x - guiTouchOffset.x, defaultRect.y - guiTouchOffset.y};
        guiBoundary.max = {defaultRect.x + guiTouchOffset.x, defaultRect.y + guiTouchOffset.y};
    }
}

void Joystick::readInput() {
    if (!enumeratedJoysticks) {
        joysticks.clear();
        for (Joystick* j : world().findAll<Joystick>()) joysticks.emplace_back(j);
        enumeratedJoysticks = true;
    }

    const auto& touches = world().input.touches();
    const int count = static_cast<int>(touches.size());

    // With no finger down, the walk() asked for here is overruled by the stopwalk() of
    // ResetJoystick() in the same frame.
    if (tapTimeWindow > 0) {
        tapTimeWindow -= world().time.deltaTime;
        walkFootsteps();
    } else {
        tapCount = 0;
    }

    if (count == 0) {
        ResetJoystick();
    } else {
        for (int i = 0; i < count; ++i) {
            const eb::Touch& touch = touches[static_cast<std::size_t>(i)];
            // Half the pad is taken off because an inset is placed by its corner: the knob's
            // centre then sits under the finger.
            const glm::vec2 touchPos = touch.position - guiTouchOffset;
            const bool mayLatch = touchPad ? touchZone.contains(touch.position) : (gui && gui->hitTest(touch.position));

            if (mayLatch && touch.fingerId != lastFingerId) {
                if (touchPad) {
                    if (gui) gui->color.w = kPadHeldAlpha;
                    fingerDownPos = touch.position;
                }
                lastFingerId = touch.fingerId;
                if (tapTimeWindow > 0) {
                    tapCount += 1;
                } else {
                    tapCount = 1;
                    tapTimeWindow = tapTimeDelta;
                }
                for (const auto& j : joysticks)
                    if (Joystick* other = j.get(); other && other != this) other->LatchedFinger(touch.fingerId);
            }

            if (touch.fingerId == lastFingerId) {
                if (touch.tapCount > tapCount) tapCount = touch.tapCount;
                if (touchPad) {
                    // Half the zone's width is full deflection: in a zone 110 wide, a drag of 27.5
                    // pixels gives 0.5, and 55 or more gives 1.
                    position.x = clampTo((touch.position.x - fingerDownPos.x) / (touchZone.width * 0.5f), -1, 1);
                    position.y = clampTo((touch.position.y - fingerDownPos.y) / (touchZone.height * 0.5f), -1, 1);
                } else {
                    walkFootsteps();
                    if (gui) {
                        eb::Rect& inset = gui->pixelInset;
                        // With limits of 35 and 145 the corner can run from 38.15 to 158.05, which
                        // the division below turns into about -0.94 to 1.24, so a knob's position
                        // can pass 1.
                        inset.x = clampTo(touchPos.x, guiBoundary.min.x * kTravelScale, guiBoundary.max.x * kTravelScale);
                        inset.y = clampTo(touchPos.y, guiBoundary.min.y, guiBoundary.max.y * kTravelScale);
                    }
                }
                if (touch.phase == eb::TouchPhase::Ended || touch.phase == eb::TouchPhase::Cancelled) ResetJoystick();
            }
        }
    }

    // After a reset the inset is back at defaultRect and this reads 0. The size test keeps a pad
    // without extent from dividing by zero.
    if (!touchPad && gui && guiTouchOffset.x > 0 && guiTouchOffset.y > 0) {
        position.x = (gui->pixelInset.x + guiTouchOffset.x - guiCenter.x) / guiTouchOffset.x;
        position.y = (gui->pixelInset.y + guiTouchOffset.y - guiCenter.y) / guiTouchOffset.y;
    }
    applyDeadZone();
}

// Each axis is cut by itself. With normalize and a zone of 0.2 the rest is stretched to start from
// 0 at the border: 0.6 becomes 0.5 and 1 stays 1. Without normalize, values past the border are
// kept as they are.
void Joystick::applyDeadZone() {
    const float zoneX = deadZone.x;
    const float zoneY = deadZone.y;
    const float absX = std::abs(position.x);
    const float absY = std::abs(position.y);
    auto sign = [](float v) { return v >= 0 ? 1.0f : -1.0f; };
    if (absX < zoneX)
        position.x = 0;
    else if (normalize)
        position.x = sign(position.x) * (absX - zoneX) / (1 - zoneX);
    if (absY < zoneY)
        position.y = 0;
    else if (normalize)
        position.y = sign(position.y) * (absY - zoneY) / (1 - zoneY);
}

void Joystick::Disable() {
    object().setActive(false);
    enumeratedJoysticks = false;
}

// Runs again in each readInput() that finds no touches, so whatever is added here must bear being
// repeated every frame.
void Joystick::ResetJoystick() {
    stopFootsteps();
    if (gui) gui->pixelInset = defaultRect;
    lastFingerId = -1;
    position = {0, 0};
    fingerDownPos = {0, 0};
    if (touchPad && gui) gui->color.w = kPadIdleAlpha;
}

void Joystick::LatchedFinger(int fingerId) {
    if (fingerId == lastFingerId) ResetJoystick();
}

void Joystick::walkFootsteps() {
    if (Footsteps* steps = eb::componentOn<Footsteps>(footstepScriptHolder)) steps->walk();
}

void Joystick::stopFootsteps() {
    if (Footsteps* steps = eb::componentOn<Footsteps>(footstepScriptHolder)) steps->stopwalk();
}

void Joystick::fields(eb::FieldVisitor& f) {
    f.field("touchPad", touchPad);
    f.field("touchZone", touchZone);
    f.field("deadZone", deadZone).range(0, 0.99);  // 1 would divide by zero when normalising
    f.field("normalize", normalize);
    f.ref("joystickRing", joystickRing);
    f.ref("footstepScriptHolder", footstepScriptHolder);
}

}  // namespace game
