/*
 * Lets registered holders look at each frame first and then rewrites world_.input: to an empty
 * frame while one of them holds it, or afterwards without the touches of fingers still in
 * unseenFingers_.
 */
#include "engine/input/InputHold.h"

#include <algorithm>

#include "engine/core/World.h"

namespace eb {

int InputHold::add(Holder holder) {
    holders_.emplace_back(nextId_, std::move(holder));
    return nextId_++;
}

void InputHold::remove(int id) {
    std::erase_if(holders_, [id](const auto& h) { return h.first == id; });
}

void InputHold::afterInput() {
    InputFrame frame = world_.input.frame();
    held_ = false;
    // A holder may add or remove holders (a question that answers itself): walk a copy.
    const auto holders = holders_;
    // No early exit: a later holder still gets the frame when an earlier one already holds it.
    for (const auto& [id, holder] : holders)
        if (holder(frame)) held_ = true;
    auto lifted = [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled; };

    if (held_) {
        for (const Touch& t : frame.touches)
            if (!lifted(t)) unseenFingers_.insert(t.fingerId);
        frame.touches.clear();
        frame.backKeyDown = false;
        frame.lookDeflection = {0, 0};
        world_.input.replaceFrame(frame);
        return;
    }
    if (unseenFingers_.empty()) return;
    // A lifted finger's last touch is still hidden, but its id is not carried over, so that
    // finger's next press shows.
    std::set<int> stillDown;
    std::erase_if(frame.touches, [&](const Touch& t) {
        if (!unseenFingers_.count(t.fingerId)) return false;
        if (!lifted(t)) stillDown.insert(t.fingerId);
        return true;
    });
    unseenFingers_ = std::move(stillDown);
    world_.input.replaceFrame(frame);
}

}  // namespace eb
