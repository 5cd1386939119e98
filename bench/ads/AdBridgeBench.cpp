// The ad bridge's per-call costs: a command through the senders, a channel message read, and
// host replies delivered between frames.
//   build/default/bench/AdBridgeBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <memory>

#include <benchmark/benchmark.h>

#include "engine/host/HostLink.h"
#include "engine/host/RecordingHost.h"
#include "engine/testing/TestWorld.h"
#include "game/ads/AD.h"
#include "game/ads/AdAndroidMessage.h"
#include "game/ads/AdvertisingSystem.h"

namespace {

// Member order matters: the world must exist before the two references are initialised from it.
// The link is given ownership of the host, and the reference kept here lets a benchmark read the
// recorded calls.
struct Bridge {
    eb::TestWorld t;
    eb::RecordingHost& host = t.world.system<eb::HostLink>().install(std::make_unique<eb::RecordingHost>());
    game::AdAndroidMessage& receiver = t.world.create("AdReceiver").add<game::AdAndroidMessage>();
    Bridge() { t.step(); }
};

void BM_SendAdCommand(benchmark::State& state) {
    Bridge b;
    for (auto _ : state) {
        game::AdvertisingSystem::Control(game::AD::Native, "101");
        // The host keeps its calls, so the list is emptied once it passes 4096; this bounds memory
        // and spreads the cost of clearing over thousands of commands.
        if (b.host.calls.size() > 4096) b.host.calls.clear();
    }
}
BENCHMARK(BM_SendAdCommand);

void BM_ChannelMessage(benchmark::State& state) {
    Bridge b;
    const std::string good =
        R"({"channelName":"huawei_o","mail":"kf@example.cn","moreGames":true,"ysclBtn":false,"showMail":true,"showAdIcon":false})";
    // Here moreGames is a string instead of a boolean, and the last three keys are absent.
    const std::string refused = R"({"channelName":"huawei_o","mail":"kf@example.cn","moreGames":"yes"})";
    const std::string& text = state.range(0) ? good : refused;
    for (auto _ : state) {
        b.receiver.callChannel(text);
        benchmark::DoNotOptimize(b.receiver.showAdIcon);
    }
    state.SetLabel(state.range(0) ? "accepted" : "refused");
}
BENCHMARK(BM_ChannelMessage)->Arg(1)->Arg(0);

void BM_RepliesDeliveredBetweenFrames(benchmark::State& state) {
    Bridge b;
    const auto replies = state.range(0);
    for (auto _ : state) {
        // Replies are addressed by object name, so this must match the name given in Bridge.
        for (int64_t i = 0; i < replies; ++i) b.t.world.messages.post({"AdReceiver", "callFail", "no fill"});
        b.t.step();
    }
    // Counts replies, not frames: 50 iterations of 100 replies are 5000 items. The timing includes
    // the whole step, so the run with one reply shows mostly the frame's own cost.
    state.SetItemsProcessed(state.iterations() * replies);
}
BENCHMARK(BM_RepliesDeliveredBetweenFrames)->Arg(1)->Arg(100);

}  // namespace
