/*
 * Keeps a behaviour's message handlers in the order they were registered and runs those whose name
 * matches, while timed calls are handed to the world under this behaviour.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/World.h"

namespace eb {

void Behaviour::repeat(float firstDelay, float period, std::function<void()> action) {
    world().addRepeat(*this, firstDelay, period, std::move(action));
}

void Behaviour::cancelRepeats() { world().cancelRepeats(*this); }

void Behaviour::onMessage(std::string handler, std::function<void(const std::string&)> action) {
    handlers_.emplace_back(std::move(handler), std::move(action));
}

bool Behaviour::receive(std::string_view handler, const std::string& text) {
    bool handled = false;
    // Indexing with size() read afresh stays valid when an action grows handlers_; a same-named
    // handler it adds also runs in this pass.
    for (std::size_t i = 0; i < handlers_.size(); ++i) {
        if (handlers_[i].first != handler) continue;
        auto action = handlers_[i].second;  // a handler may register more handlers
        action(text);
        handled = true;
    }
    return handled;
}

}  // namespace eb
