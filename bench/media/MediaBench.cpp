// The media paths' costs: a debug line asked for while debug drawing is off (meant to cost
// next to nothing, so game code may call it every frame; goal: under 50 ns with the lookup) and on; laying out the menu's e-mail
// line with glyphs already drawn (every frame of a text) and from a fresh font (the first frame);
// decoding one second of OGG through libvorbisfile.
//   build/default/bench/MediaBench

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/audio/SoundClip.h"
#include "engine/core/DebugDraw.h"
#include "engine/render/Font.h"
#include "engine/testing/TestWorld.h"
#include "tests/engine/audio/OggEncoder.h"
#include "tests/engine/audio/SoundTestKit.h"

namespace {

const std::string kEmailLine = "\xe5\xae\xa2\xe6\x9c\x8d\xe9\x82\xae\xe7\xae\xb1:kefu@example.com";

void BM_DebugLine(benchmark::State& state) {
    eb::TestWorld t;
    auto& debug = t.world.system<eb::DebugDraw>();
    debug.setEnabled(state.range(0) != 0);
    glm::vec3 a{0, 0, 0};
    for (auto _ : state) {
        debug.line({1, 0, 0, 1}, a, {1, 1, 1}, 0);
        a.x += 1e-6f;
        if (debug.lines().size() > 10000) debug.clear();
    }
    state.SetLabel(state.range(0) ? "on" : "off");
}
BENCHMARK(BM_DebugLine)->Arg(0)->Arg(1);

// The same, off, with the system looked up on each call as a behaviour writes it.
void BM_DebugLineLookedUp(benchmark::State& state) {
    eb::TestWorld t;
    t.world.system<eb::DebugDraw>();
    glm::vec3 a{0, 0, 0};
    for (auto _ : state) {
        t.world.system<eb::DebugDraw>().line({1, 0, 0, 1}, a, {1, 1, 1}, 0);
        a.x += 1e-6f;
    }
}
BENCHMARK(BM_DebugLineLookedUp);

void BM_EmailLineLayout(benchmark::State& state) {
    eb::TestWorld t;
    eb::Font font;
    font.load(eb::Font::defaultPath(), t.world.log);
    font.addFallback(eb::Font::fallbackPath(), t.world.log);
    font.layout(kEmailLine, 32);
    for (auto _ : state) benchmark::DoNotOptimize(font.layout(kEmailLine, 32).quads.data());
}
BENCHMARK(BM_EmailLineLayout);

void BM_EmailLineFirstLayout(benchmark::State& state) {
    eb::TestWorld t;
    for (auto _ : state) {
        eb::Font font;
        font.load(eb::Font::defaultPath(), t.world.log);
        font.addFallback(eb::Font::fallbackPath(), t.world.log);
        benchmark::DoNotOptimize(font.layout(kEmailLine, 32).quads.data());
    }
}
BENCHMARK(BM_EmailLineFirstLayout)->Unit(benchmark::kMillisecond);

void BM_OggDecodeOneSecond(benchmark::State& state) {
    eb::TestWorld t;
    const auto bytes = oggtest::encodeOgg(eb::soundtest::sine(1.0f, 440, 44100), 44100);
    for (auto _ : state) benchmark::DoNotOptimize(eb::SoundClip::decode("tone.ogg", bytes, t.world.log)->samples().data());
}
BENCHMARK(BM_OggDecodeOneSecond)->Unit(benchmark::kMillisecond);

}  // namespace
