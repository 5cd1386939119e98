// Reading the content the build made, by name, as a first scene load does: every sound, every
// picture, every figure. Later loads find them already read (the libraries keep them for the
// world's life).

#include <benchmark/benchmark.h>

#include "engine/audio/SoundLibrary.h"
#include "engine/core/ContentFolder.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/TextureLibrary.h"
#include "engine/testing/TestWorld.h"
#include "tests/content/ContentList.h"

namespace {

template <class Library, class Find>
void readAll(benchmark::State& state, const char* kind, const char* list, Find find) {
    const auto names = eb::contenttest::readList(kind, list);
    if (names.empty()) {
        state.SkipWithError("no content made: build the 'content' target first");
        return;
    }
    for (auto _ : state) {
        eb::TestWorld t;
        auto& library = t.world.system<Library>();
        for (const auto& e : names) benchmark::DoNotOptimize(find(library, e.name));
    }
    state.counters["items"] = static_cast<double>(names.size());
}

void BM_ReadEverySound(benchmark::State& state) {
    readAll<eb::SoundLibrary>(state, "sounds", "sounds.txt", [](eb::SoundLibrary& l, const std::string& n) { return l.find(n); });
}
BENCHMARK(BM_ReadEverySound)->Unit(benchmark::kMillisecond);

void BM_ReadEveryPicture(benchmark::State& state) {
    readAll<eb::TextureLibrary>(state, "textures", "textures.txt", [](eb::TextureLibrary& l, const std::string& n) { return l.find(n); });
}
BENCHMARK(BM_ReadEveryPicture)->Unit(benchmark::kMillisecond);

void BM_ReadEveryFigure(benchmark::State& state) {
    readAll<eb::MeshLibrary>(state, "meshes", "meshes.txt", [](eb::MeshLibrary& l, const std::string& n) { return l.find(n); });
}
BENCHMARK(BM_ReadEveryFigure)->Unit(benchmark::kMillisecond);

// A name already read, as every later load sees it.
void BM_FindReadSound(benchmark::State& state) {
    eb::TestWorld t;
    auto& library = t.world.system<eb::SoundLibrary>();
    library.find("footstepWood1");
    for (auto _ : state) benchmark::DoNotOptimize(library.find("footstepWood1"));
}
BENCHMARK(BM_FindReadSound);

}  // namespace
