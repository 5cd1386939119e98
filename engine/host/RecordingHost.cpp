/*
 * Copies each call into the list first and then answers from the set of missing methods, so the
 * outcome does not affect what is recorded.
 */
#include "engine/host/RecordingHost.h"

namespace eb {

HostResult RecordingHost::send(std::string_view method, std::string_view text) {
    calls.push_back({std::string(method), std::string(text)});
    if (missing.contains(method)) return HostResult::failure("the host has no method " + std::string(method));
    return HostResult::success();
}

}  // namespace eb
