/*
 * Passes messages between threads through one vector guarded by a mutex; takeAll() swaps it out
 * whole, so the lock is held only briefly.
 */
#include "engine/core/MessageQueue.h"

#include <utility>

namespace eb {

void MessageQueue::post(Message message) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(message));
}

std::vector<Message> MessageQueue::takeAll() {
    std::vector<Message> taken;
    std::lock_guard lock(mutex_);
    taken.swap(queue_);
    return taken;
}

std::size_t MessageQueue::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

}  // namespace eb
