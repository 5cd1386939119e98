#pragma once
// Messages from other threads (the native host's replies), addressed to a scene object by name
// and to a handler by name, with one text. Any thread may post; the world delivers them on the
// main thread between frames, in the order they were posted.

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace eb {

struct Message {
    std::string object;
    std::string handler;
    std::string text;
};

class MessageQueue {
public:
    void post(Message message);
    std::vector<Message> takeAll();   // empties the queue
    std::size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<Message> queue_;
};

}  // namespace eb
