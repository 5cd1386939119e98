/*
 * Collects raw finger, back key and look events and turns them into one steady frame of input.
 * Between snapshots the feeding calls work on finger records and queued values; snapshot builds
 * touches_ from them, then resets what belongs to a single frame. A replay source, when set, has
 * the last word and can replace the built frame.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace eb {

const char* toString(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Stationary: return "stationary";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Cancelled: return "cancelled";
    }
    return "?";
}

// Skips a record that is ending, so an id pressed again before its old end was reported gets a
// second record instead of reviving the first.
Input::Finger* Input::finger(int id) {
    for (auto& f : fingers_)
        if (f.id == id && !f.ending) return &f;
    return nullptr;
}

bool Input::isHeld(int fingerId) const {
    return std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == fingerId && !f.ending; });
}

void Input::press(int fingerId, glm::vec2 position, int tapCount) {
    if (Finger* held = finger(fingerId)) {  // a press of a held finger is a move
        held->position = position;
        return;
    }
    if (tapCount <= 0) {
        // now_ is the time of the last snapshot, so the gap is measured between frames. After a
        // single tap released at 2.0 s, a press within 60 pixels at 2.2 s counts 2, one at 2.4 s
        // counts 1.
        const bool quick = now_ - lastTap_.time <= kMultiTapSeconds &&
                           glm::distance(position, lastTap_.position) <= kMultiTapPixels;
        tapCount = quick ? lastTap_.count + 1 : 1;
    }
    fingers_.push_back({fingerId, position, position, tapCount, true, false, false, false});
}

void Input::moveTo(int fingerId, glm::vec2 position) {
    if (Finger* f = finger(fingerId)) f->position = position;
}

void Input::release(int fingerId) {
    if (Finger* f = finger(fingerId)) {
        f->ending = true;
        lastTap_ = {now_, f->position, f->tapCount};
    }
}

// Leaves lastTap_ alone, so a cancelled touch does not count towards a multi-tap.
void Input::cancel(int fingerId) {
    if (Finger* f = finger(fingerId)) {
        f->ending = true;
        f->cancelled = true;
    }
}

void Input::releaseAll() {
    for (auto& f : fingers_)
        if (!f.ending) release(f.id);
}

void Input::cancelAll() {
    for (auto& f : fingers_)
        if (!f.ending) cancel(f.id);
}

void Input::snapshot(double unscaledTime) {
    now_ = unscaledTime;
    // Fingers that ended were reported as ended last frame; now they go.
    std::erase_if(fingers_, [](const Finger& f) { return f.endReported; });

    touches_.clear();
    for (auto& f : fingers_) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        t.deltaPosition = f.position - f.lastPosition;
        t.tapCount = f.tapCount;
        if (f.began)
            t.phase = TouchPhase::Began;  // a tap shorter than a frame still begins first
        else if (f.ending)
            t.phase = f.cancelled ? TouchPhase::Cancelled : TouchPhase::Ended;
        else if (f.position != f.lastPosition)
            t.phase = TouchPhase::Moved;
        else
            t.phase = TouchPhase::Stationary;
        touches_.push_back(t);
        f.lastPosition = f.position;
        // Taken from the phase shown, not from ending: a finger pressed and released between two
        // snapshots reads Began in the next one, Ended in the one after, and is erased at the
        // third.
        f.endReported = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled;
        f.began = false;
    }
    backKeyDown_ = backKeyQueued_;
    backKeyQueued_ = false;
    lookDeflection_ = lookQueued_;
    if (replaySource_)
        if (const InputFrame* replayed = replaySource_()) replaceFrame(*replayed);
}

void Input::replaceFrame(const InputFrame& frame) {
    touches_ = frame.touches;
    backKeyDown_ = frame.backKeyDown;
    acceleration_ = frame.acceleration;
    lookDeflection_ = frame.lookDeflection;
}

}  // namespace eb
