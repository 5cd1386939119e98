#pragma once
// A host for tests: remembers every call in order and fails the methods it is told it lacks.
// Replies are posted by the test itself, on world.messages.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/host/Host.h"

namespace eb {

class RecordingHost : public Host {
public:
    struct Call {
        std::string method;
        std::string text;
        bool operator==(const Call&) const = default;
    };

    std::vector<Call> calls;         // every call, the failed ones too
    std::set<std::string, std::less<>> missing;  // methods this host does not have

    HostResult send(std::string_view method, std::string_view text) override;
};

}  // namespace eb
