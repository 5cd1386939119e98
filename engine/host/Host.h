#pragma once
// The native host that runs the game (on phones, the Android activity). Commands go out as a
// method name with one text; replies come back later as messages on the world's queue
// (engine/core/MessageQueue.h), addressed to a scene object by name and to a handler by name.

#include <string>
#include <string_view>
#include <utility>

namespace eb {

// How one call into the host went.
struct HostResult {
    bool ok = true;
    std::string error;  // what went wrong, when !ok

    static HostResult success() { return {}; }
    static HostResult failure(std::string why) { return {false, std::move(why)}; }
};

class Host {
public:
    virtual ~Host() = default;

    // Calls the host's method of that name with one text, synchronously, on the main thread.
    [[nodiscard]] virtual HostResult send(std::string_view method, std::string_view text) = 0;

    // Once a frame on the main thread, with the world's unscaled time: a host that answers
    // after a delay posts its replies here.
    virtual void poll(double /*unscaledTime*/) {}
};

}  // namespace eb
