#include "engine/platform/DesktopControls.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/input/Input.h"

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
}

void DesktopControls::apply(World& world) {
    Input& input = world.input;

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

    glm::vec2 look{0, 0};
    if (held(KeyAction::LookRight)) look.x += 1;
    if (held(KeyAction::LookLeft)) look.x -= 1;
    if (held(KeyAction::LookUp)) look.y += 1;
    if (held(KeyAction::LookDown)) look.y -= 1;
    if (dragging_) look += (dragNow_ - dragStart_) / kDragPixels;
    look += lookStick_;
    input.setLookDeflection(glm::clamp(look, glm::vec2(-1, -1), glm::vec2(1, 1)));
}

}  // namespace eb
