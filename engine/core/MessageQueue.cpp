/*
 * Holds posted messages behind one mutex until takeAll() moves them out in order, together with
 * the loss counts. bytes_ tracks the cost of what is queued, so it must change along with queue_
 * under the same lock.
 */
#include "engine/core/MessageQueue.h"

#include <utility>

#include "engine/core/Log.h"

namespace eb {

namespace {

// A message's share of the byte bound: its texts and what the queue spends to hold them.
std::size_t costOf(const Message& m) { return MessageQueue::sizeOf(m) + sizeof(Message); }

}  // namespace

bool MessageQueue::post(Message message) {
    const std::size_t size = sizeOf(message);
    std::lock_guard lock(mutex_);
    if (size > kMaxMessageBytes) {
        noteRefusal(message.object, message.handler, size);
        return false;
    }
    // The cost is taken before the move, after which the message's sizes are no longer known.
    bytes_ += costOf(message);
    queue_.push_back(std::move(message));
    // A message within the size limit fits an empty queue, so the newest stays; a 16385th pending
    // one pushes out the first.
    while (queue_.size() > kMaxPending || bytes_ > kMaxPendingBytes) {
        bytes_ -= costOf(queue_.front());
        queue_.pop_front();
        ++losses_.dropped;
    }
    return true;
}

void MessageQueue::refuseTooLarge(std::string_view object, std::string_view handler, std::size_t bytes) {
    std::lock_guard lock(mutex_);
    noteRefusal(object, handler, bytes);
}

// mutex_ is not recursive, so callers lock it and this must not.
void MessageQueue::noteRefusal(std::string_view object, std::string_view handler, std::size_t bytes) {
    if (losses_.refused++ > 0) return;
    losses_.firstRefusedObject = excerpt(object, 64);
    losses_.firstRefusedHandler = excerpt(handler, 64);
    losses_.firstRefusedBytes = bytes;
}

MessageQueue::Taken MessageQueue::takeAll() {
    Taken taken;
    std::lock_guard lock(mutex_);
    taken.messages.reserve(queue_.size());
    for (Message& m : queue_) taken.messages.push_back(std::move(m));
    queue_.clear();
    bytes_ = 0;
    // Resets the counts under the same lock, so each loss is reported in one batch.
    taken.losses = std::exchange(losses_, {});
    return taken;
}

std::size_t MessageQueue::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

}  // namespace eb
