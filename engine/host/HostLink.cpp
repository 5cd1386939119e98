/*
 * Keeps a process-wide list of live links in construction order, so current() can return the
 * newest, and forwards commands and the frame's poll to the installed host.
 */
#include "engine/host/HostLink.h"

#include <algorithm>
#include <vector>

#include "engine/core/World.h"

namespace eb {

namespace {

// Main thread only, like the worlds themselves.
std::vector<HostLink*>& liveLinks() {
    static std::vector<HostLink*> links;
    return links;
}

}  // namespace

HostLink::HostLink(World& world) : WorldSystem(world) { liveLinks().push_back(this); }

HostLink::~HostLink() {
    // The host goes first, so its destructor still finds this link in the list.
    host_.reset();
    std::erase(liveLinks(), this);
}

HostLink* HostLink::current() { return liveLinks().empty() ? nullptr : liveLinks().back(); }

HostResult HostLink::send(std::string_view method, std::string_view text) {
    if (!host_) return HostResult::failure("no host is installed");
    return host_->send(method, text);
}

void HostLink::afterFrame(float /*dt*/) {
    if (host_) host_->poll(world_.time.unscaledTime);
}

}  // namespace eb
