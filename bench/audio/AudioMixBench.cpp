// Mixing cost of OpenAL Soft: 32 looping sources, spread round the listener, rendered through the
// loopback device for one second of 48 kHz stereo per iteration. cpu_share_% is the share of one
// core that this mixing would take while the game plays (goal: under 2 %).
#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <numbers>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/SoundListener.h"
#include "engine/audio/SoundSource.h"
#include "engine/testing/TestWorld.h"

namespace {

constexpr int kRate = 48000;
constexpr int kBlock = 1024;  // frames per render call, about what a device asks for

eb::SoundClipRef tone(float hz) {
    std::vector<float> s(kRate);
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = 0.2f * static_cast<float>(std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / kRate));
    return eb::SoundClip::fromSamples("tone", s, 1, kRate);
}

// The loopback device mixes on the calling thread, so its CPU time is the mixing cost.
double threadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void placeSources(eb::TestWorld& t, int count) {
    t.world.create("Main Camera").add<eb::SoundListener>();
    for (int i = 0; i < count; ++i) {
        auto& s = t.world.create("Source").add<eb::SoundSource>();
        s.clip = tone(200.0f + 37.0f * static_cast<float>(i));
        s.loop = true;
        const double a = 2 * std::numbers::pi * i / count;
        s.object().transform.setPosition({static_cast<float>(4 * std::cos(a)), 0, static_cast<float>(4 * std::sin(a))});
        s.play();
    }
    t.step(1);
}

void BM_MixOneSecond(benchmark::State& state) {
    eb::TestWorld t;
    auto& audio = t.world.system<eb::Audio>();
    if (!audio.openLoopback(kRate)) {
        state.SkipWithError("no OpenAL loopback device");
        return;
    }
    placeSources(t, static_cast<int>(state.range(0)));
    std::vector<float> block(2 * kBlock);
    double cpuSeconds = 0;
    for (auto _ : state) {
        const double start = threadCpuSeconds();
        for (int done = 0; done < kRate; done += kBlock) audio.renderLoopback(block.data(), std::min(kBlock, kRate - done));
        cpuSeconds += threadCpuSeconds() - start;
        benchmark::DoNotOptimize(block.data());
    }
    double energy = 0;
    for (float v : block) energy += static_cast<double>(v) * v;
    if (energy <= 0) state.SkipWithError("the mix is silent");
    // Seconds of CPU per second of sound, in percent.
    state.counters["cpu_share_%"] = 100.0 * cpuSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MixOneSecond)->Arg(32)->Unit(benchmark::kMillisecond);

// The per-frame bookkeeping of the Audio system itself (null device): 32 sources following
// their objects.
void BM_AudioFrame(benchmark::State& state) {
    eb::TestWorld t;
    placeSources(t, static_cast<int>(state.range(0)));
    auto& audio = t.world.system<eb::Audio>();
    for (auto _ : state) audio.afterFrame(1.0f / 60.0f);
}
BENCHMARK(BM_AudioFrame)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
