#pragma once
// The native host that runs the game (on phones, the Android activity). Commands go out as a
// method name with one text; replies come back later as messages on the world's queue
// (engine/core/MessageQueue.h), addressed to a scene object by name and to a handler by name.
// A few questions (the display cut-out, the folder a person can reach) are answered at once.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

    // Asks the host's method of that name, which takes nothing, for numbers (in Java, int[]) or
    // for a text (a String), synchronously on the main thread. A host without that question
    // fails, saying so; what the answer means is the caller's to check.
    [[nodiscard]] virtual HostResult askNumbers(std::string_view method, std::vector<int>& answer) {
        (void)answer;
        return HostResult::failure("this host answers no question " + std::string(method));
    }
    [[nodiscard]] virtual HostResult askText(std::string_view method, std::string& answer) {
        (void)answer;
        return HostResult::failure("this host answers no question " + std::string(method));
    }

    // Once a frame on the main thread, with the world's unscaled time: a host that answers
    // after a delay posts its replies here.
    virtual void poll(double /*unscaledTime*/) {}
};

}  // namespace eb
