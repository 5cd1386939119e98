#pragma once
// Messages from other threads (the native host's replies), addressed to a scene object by name
// and to a handler by name, with one text. Any thread may post; the world delivers them on the
// main thread between frames, in the order they were posted.
//
// The queue is bounded, since the host is outside the game: a message larger than
// kMaxMessageBytes is refused unqueued, and when the queue is full the oldest messages make
// room. What was refused or dropped is counted, for the world to log on the main thread (the
// log is not for other threads).

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace eb {

struct Message {
    std::string object;
    std::string handler;
    std::string text;
};

class MessageQueue {
public:
    // The largest reply the host sends is the channel message, six short members: 64 KB is
    // far beyond it, and a longer one is a broken host.
    static constexpr std::size_t kMaxMessageBytes = 64 * 1024;  // object, handler and text together
    static constexpr std::size_t kMaxPending = 16384;
    static constexpr std::size_t kMaxPendingBytes = 4 * 1024 * 1024;  // texts and bookkeeping

    // What the queue refused or dropped since the last takeAll().
    struct Losses {
        std::size_t refused = 0;  // too large, never queued
        std::size_t dropped = 0;  // the oldest, to make room
        std::string firstRefusedObject, firstRefusedHandler;  // cut short
        std::size_t firstRefusedBytes = 0;
    };
    struct Taken {
        std::vector<Message> messages;
        Losses losses;
    };

    bool post(Message message);  // false: refused as too large
    // For a poster that measures a message before reading it whole (a Java string): counts it
    // as refused, naming only its object and handler.
    void refuseTooLarge(std::string_view object, std::string_view handler, std::size_t bytes);
    Taken takeAll();  // empties the queue and the counts
    std::size_t pending() const;

    static std::size_t sizeOf(const Message& m) { return m.object.size() + m.handler.size() + m.text.size(); }

private:
    void noteRefusal(std::string_view object, std::string_view handler, std::size_t bytes);  // under the lock

    mutable std::mutex mutex_;
    std::deque<Message> queue_;
    std::size_t bytes_ = 0;
    Losses losses_;
};

}  // namespace eb
