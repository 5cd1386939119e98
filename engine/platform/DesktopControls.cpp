#include "engine/platform/DesktopControls.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/TouchSticks.h"
#include "engine/platform/UserSettings.h"

namespace eb {

glm::vec2 DesktopControls::padCentre(const Screen& screen) {
    // The knob's rest square: 11 % of the width wide, 9 % of the width from the left edge and
    // 13 % of the height from the bottom.
    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    return {0.09f * w + 0.055f * w, 0.13f * h + 0.055f * w};
}

float DesktopControls::padTravel(const Screen& screen) {
    // Half the knob: full deflection, without reaching the overshoot past the ring.
    return 0.055f * static_cast<float>(screen.width);
}

glm::vec2 DesktopControls::touchToPixels(float fx, float fy, const Screen& screen) {
    if (!std::isfinite(fx)) fx = 0;
    if (!std::isfinite(fy)) fy = 0;
    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    // Pixel centres stay inside: a finger at the very edge (1.0) lands on the last pixel.
    const float x = std::clamp(fx * w, 0.0f, std::max(w - 1.0f, 0.0f));
    const float y = std::clamp((1.0f - fy) * h, 0.0f, std::max(h - 1.0f, 0.0f));
    return {x, y};
}

void DesktopControls::keyDown(KeyAction action) {
    // A toggle on every press: the host passes no key repeats and no release of this key, so
    // holding it as the other keys are held would take only the first press of the game.
    if (action == KeyAction::FreePointer) {
        pointerFreed_ = !pointerFreed_;
        return;
    }
    const auto i = static_cast<std::size_t>(action);
    const bool wasHeld = held_[i];
    held_[i] = true;
    if (wasHeld) return;  // key repeat
    if (action == KeyAction::Tap) ++tapQueued_;
    if (action == KeyAction::Back) backQueued_ = true;
}

void DesktopControls::keyUp(KeyAction action) { held_[static_cast<std::size_t>(action)] = false; }

void DesktopControls::lookDragBegin(glm::vec2 pixels) {
    dragging_ = true;
    dragStart_ = dragNow_ = pixels;
}

void DesktopControls::lookDragMove(glm::vec2 pixels) {
    if (dragging_) dragNow_ = pixels;
}

void DesktopControls::lookDragEnd() { dragging_ = false; }

void DesktopControls::releaseAll() {
    held_.fill(false);
    dragging_ = false;
    padStick_ = lookStick_ = {0, 0};
    mousePending_ = {0, 0};
    lookHeldSeconds_.fill(0);
}

float DesktopControls::frameSeconds(const World& world) {
    // The world measures its frame when it steps, right after this; the same clock read here
    // gives the same length to within microseconds. A fixed frame time is exact.
    const auto now = std::chrono::steady_clock::now();
    const bool first = lastApply_ == std::chrono::steady_clock::time_point{};
    const float measured = first ? 1.0f / 60.0f : std::chrono::duration<float>(now - lastApply_).count();
    lastApply_ = now;
    if (world.time.fixedFrameTime > 0) return world.time.fixedFrameTime;
    return std::clamp(measured, 0.0f, world.time.maxDeltaTime);
}

glm::vec2 DesktopControls::mouseDeflection(float dt) {
    if (!(dt > 0)) {  // time stands still: the view cannot turn, and the motion is not saved up
        mousePending_ = {0, 0};
        return {0, 0};
    }
    // Pixels to seconds of full deflection; pitch turns half as fast as yaw on the sticks, so a
    // pixel up asks for twice the deflection of a pixel across and both turn alike.
    const glm::vec2 degrees = mousePending_ * kMouseDegreesPerPixel;
    glm::vec2 wanted{degrees.x / kStickTurnRate, -degrees.y / kStickPitchRate};
    wanted = glm::clamp(wanted, glm::vec2(-kMouseCarrySeconds), glm::vec2(kMouseCarrySeconds));
    const glm::vec2 deflection = glm::clamp(wanted / dt, glm::vec2(-1, -1), glm::vec2(1, 1));
    const glm::vec2 left = wanted - deflection * dt;
    mousePending_ = {left.x * kStickTurnRate / kMouseDegreesPerPixel, -left.y * kStickPitchRate / kMouseDegreesPerPixel};
    return deflection;
}

glm::vec2 DesktopControls::keyDeflection(float dt) {
    // Seconds of full deflection a key held for t seconds has given: t^2 / 2r while it ramps,
    // then one a second.
    const auto given = [](float t) {
        constexpr float r = kLookRampSeconds;
        return t < r ? t * t / (2 * r) : t - r / 2;
    };
    constexpr KeyAction kKeys[] = {KeyAction::LookLeft, KeyAction::LookRight, KeyAction::LookUp, KeyAction::LookDown};
    constexpr glm::vec2 kWay[] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
    glm::vec2 deflection{0, 0};
    for (std::size_t i = 0; i < std::size(kKeys); ++i) {
        float& t = lookHeldSeconds_[i];
        if (!held(kKeys[i])) {  // letting go stops the view at once
            t = 0;
            continue;
        }
        const float before = t;
        t += dt;
        const float mean = dt > 0 ? (given(t) - given(before)) / dt : std::min(1.0f, t / kLookRampSeconds);
        deflection += kWay[i] * mean;
    }
    return deflection;
}

bool DesktopControls::wantsPointerCaptured(const World& world) {
    const auto* sticks = world.findSystem<TouchSticks>();
    const bool playing = sticks && sticks->anyShown() && world.time.timeScale > 0;
    if (!playing) pointerFreed_ = false;  // the next time play goes on, the mouse looks again
    return playing && !pointerFreed_;
}

void DesktopControls::apply(World& world) {
    Input& input = world.input;
    const float dt = frameSeconds(world);
    if (const auto* settings = world.findSystem<UserSettings>()) invertY = settings->values.invertY;

    // Movement: the finger stays on the knob while any of W/A/S/D is held.
    glm::vec2 move{0, 0};
    if (held(KeyAction::MoveForward)) move.y += 1;
    if (held(KeyAction::MoveBack)) move.y -= 1;
    if (held(KeyAction::MoveRight)) move.x += 1;
    if (held(KeyAction::MoveLeft)) move.x -= 1;
    const bool anyKey = held(KeyAction::MoveForward) || held(KeyAction::MoveBack) || held(KeyAction::MoveLeft) ||
                        held(KeyAction::MoveRight);
    if (anyKey && glm::length(move) > 0) move = glm::normalize(move);
    // A stick keeps its tilt: half over gives half the knob's travel.
    if (!anyKey) move = glm::length(padStick_) > 1 ? glm::normalize(padStick_) : padStick_;
    const bool anyMoveKey = anyKey || glm::length(padStick_) > 0;
    const glm::vec2 centre = padCentre(world.screen);
    if (anyMoveKey && !padDown_) {
        // Lands on the knob's centre first, so the knob latches it, then moves.
        input.press(kPadFinger, centre);
        padDown_ = true;
    } else if (anyMoveKey) {
        input.moveTo(kPadFinger, centre + move * padTravel(world.screen));
    } else if (padDown_) {
        input.release(kPadFinger);
        padDown_ = false;
    }

    // Tap: down for one frame, up the next.
    if (tapDown_) {
        input.release(kTapFinger);
        tapDown_ = false;
    } else if (tapQueued_ > 0) {
        --tapQueued_;
        input.press(kTapFinger, {static_cast<float>(world.screen.width) * 0.5f, static_cast<float>(world.screen.height) * 0.5f});
        tapDown_ = true;
    }

    if (backQueued_) {
        input.pressBackKey();
        backQueued_ = false;
    }

    glm::vec2 look = keyDeflection(dt) + lookStick_;
    if (dragging_) look += (dragNow_ - dragStart_) / kDragPixels;
    look += mouseDeflection(dt * std::max(0.0f, world.time.timeScale));
    if (invertY) look.y = -look.y;
    input.setLookDeflection(glm::clamp(look, glm::vec2(-1, -1), glm::vec2(1, 1)));
}

}  // namespace eb
