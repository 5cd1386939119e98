// libFuzzer target: any text as a scene file is either built whole or refused with faults and
// nothing built, and never crashes.
//   build/fuzz/scene_file_fuzz -dict=fuzz/scene.dict build/fuzz/scene-corpus content/scenes

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/World.h"
#include "engine/scene/EngineComponents.h"
#include "engine/scene/SceneLoader.h"
#include "game/GameComponents.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = [] {
        eb::registerEngineComponents();
        game::registerGameComponents();
        return true;
    }();
    (void)registered;
    eb::World world;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const eb::SceneFile file = eb::SceneFile::parse(text, "fuzz.json", "/nonexistent");
    const eb::SceneBuild built = eb::SceneLoader::build(world, file);
    if (!built.ok() && world.objectCount() != 0) {
        std::fprintf(stderr, "a refused scene left %zu objects built\n", world.objectCount());
        std::abort();
    }
    if (built.ok() && built.objectCount != world.objectCount()) {
        std::fprintf(stderr, "built %zu objects but the world has %zu\n", built.objectCount, world.objectCount());
        std::abort();
    }
    return 0;
}
