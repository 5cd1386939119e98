#include "engine/host/HostLink.h"

#include <algorithm>
#include <vector>

#include "engine/core/ProcessValues.h"
#include "engine/core/ProgrammerError.h"
#include "engine/core/World.h"

namespace eb {

namespace {

// Main thread only, like the worlds themselves. Kept with the other values that outlive
// scene loads, so that a test's fresh run starts with none.
struct LiveHostLinks {
    std::vector<HostLink*> links;
};

std::vector<HostLink*>& liveLinks() { return eb::ProcessValues::of<LiveHostLinks>().links; }

}  // namespace

HostLink::HostLink(World& world) : WorldSystem(world) { liveLinks().push_back(this); }

HostLink::~HostLink() {
    // The host goes first, so its destructor still finds this link in the list.
    host_.reset();
    std::erase(liveLinks(), this);
}

HostLink* HostLink::current() { return liveLinks().empty() ? nullptr : liveLinks().back(); }

HostResult HostLink::send(std::string_view method, std::string_view text) {
    if (std::this_thread::get_id() != mainThread_)
        programmerError("HostLink::send('" + std::string(method) + "') called from a thread other than the world's");
    HostResult result = host_ ? host_->send(method, text) : HostResult::failure("no host is installed");
    // Once per method: a host that lacks one fails it every time it is sent.
    if (!result.ok && failedMethods_.size() < kMaxFailedMethods && failedMethods_.emplace(method).second)
        world_.log.warning("host call " + excerpt(method, 64) + " failed: " + excerpt(result.error) +
                           "; the game goes on without it");
    return result;
}

HostResult HostLink::askNumbers(std::string_view method, std::vector<int>& answer) {
    if (std::this_thread::get_id() != mainThread_)
        programmerError("HostLink::askNumbers('" + std::string(method) + "') called from a thread other than the world's");
    return host_ ? host_->askNumbers(method, answer) : HostResult::failure("no host is installed");
}

HostResult HostLink::askText(std::string_view method, std::string& answer) {
    if (std::this_thread::get_id() != mainThread_)
        programmerError("HostLink::askText('" + std::string(method) + "') called from a thread other than the world's");
    return host_ ? host_->askText(method, answer) : HostResult::failure("no host is installed");
}

void HostLink::afterFrame(float /*dt*/) {
    if (host_) host_->poll(world_.time.unscaledTime);
}

}  // namespace eb
