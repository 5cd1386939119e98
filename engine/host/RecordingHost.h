#pragma once
// A host for tests: remembers every call in order and fails the methods it is told it lacks.
// Replies are posted by the test itself, on world.messages.

#include <map>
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

    // The questions this host answers, by method; any other is a failure.
    std::map<std::string, std::vector<int>, std::less<>> numbers;
    std::map<std::string, std::string, std::less<>> texts;

    HostResult send(std::string_view method, std::string_view text) override;
    HostResult askNumbers(std::string_view method, std::vector<int>& answer) override;
    HostResult askText(std::string_view method, std::string& answer) override;
};

}  // namespace eb
