/*
 * Answers sends and questions from tables a test fills in beforehand: a send succeeds unless its
 * method is listed in missing, a question only when its method has an entry in numbers or texts.
 */
#include "engine/host/RecordingHost.h"

namespace eb {

HostResult RecordingHost::send(std::string_view method, std::string_view text) {
    calls.push_back({std::string(method), std::string(text)});
    if (missing.contains(method)) return HostResult::failure("the host has no method " + std::string(method));
    return HostResult::success();
}

HostResult RecordingHost::askNumbers(std::string_view method, std::vector<int>& answer) {
    const auto it = numbers.find(method);
    if (it == numbers.end()) return HostResult::failure("the host has no method " + std::string(method));
    // Reached only with an entry found; a failed question leaves answer as it was.
    answer = it->second;
    return HostResult::success();
}

HostResult RecordingHost::askText(std::string_view method, std::string& answer) {
    const auto it = texts.find(method);
    if (it == texts.end()) return HostResult::failure("the host has no method " + std::string(method));
    answer = it->second;
    return HostResult::success();
}

}  // namespace eb
