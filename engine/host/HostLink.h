#pragma once
// The world's link to its host: owns the installed host, polls it between frames, and is what
// code without a world at hand (the game's static ad senders) reaches through current().
//
//   auto& link = world.system<eb::HostLink>();
//   auto& host = link.install(std::make_unique<eb::RecordingHost>());

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/host/Host.h"

namespace eb {

class HostLink : public WorldSystem {
public:
    SystemPhase phase() const override { return SystemPhase::Host; }
    explicit HostLink(World& world);
    ~HostLink() override;

    // The host. Installing one replaces (and ends) the one before; none is installed at first.
    template <class H>
    H& install(std::unique_ptr<H> host) {
        H& ref = *host;
        host_ = std::move(host);
        return ref;
    }
    Host* host() const { return host_.get(); }

    // Sends through the installed host; without one the call fails, saying so. A failure is
    // logged once per method name, with why, and the game goes on. Only the thread that made
    // the link (the world's main thread) may send: from another it is a programmer error.
    HostResult send(std::string_view method, std::string_view text);

    // Asks through the installed host (see Host); without one the question fails, saying so.
    // Nothing is logged: the caller says what it does without the answer. Main thread only.
    HostResult askNumbers(std::string_view method, std::vector<int>& answer);
    HostResult askText(std::string_view method, std::string& answer);

    World& world() const { return world_; }

    // The link of the most recently made world that still has one; null when none does.
    // There is one host per process (one Java VM, one activity), so one link is live in practice.
    static HostLink* current();

    void afterFrame(float dt) override;

private:
    std::unique_ptr<Host> host_;
    std::thread::id mainThread_ = std::this_thread::get_id();
    static constexpr std::size_t kMaxFailedMethods = 256;  // the game sends a few dozen names
    std::set<std::string, std::less<>> failedMethods_;     // said once each
};

}  // namespace eb
