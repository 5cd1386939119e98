// libFuzzer target: any text as a channel message keeps the failure rule (a prefix of the six
// members stored, the rest kept, one error or a called listener) and never crashes.
//   scripts/fuzz.sh 600

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/host/HostLink.h"
#include "engine/host/RecordingHost.h"
#include "fuzz/ChannelMessageCheck.h"

namespace {

struct Fixture {
    eb::World world;
    game::AdAndroidMessage* receiver = nullptr;

    Fixture() {
        world.time.fixedFrameTime = 1.0f / 60.0f;
        world.system<eb::HostLink>().install(std::make_unique<eb::RecordingHost>());
        receiver = &world.create("AdReceiver").add<game::AdAndroidMessage>();
        world.step();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fixture fixture;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const channel_check::Outcome outcome = channel_check::check(fixture.world, *fixture.receiver, text);
    if (!outcome.problem.empty()) {
        std::fprintf(stderr, "the channel message broke the failure rule: %s\n", outcome.problem.c_str());
        std::abort();
    }
    return 0;
}
