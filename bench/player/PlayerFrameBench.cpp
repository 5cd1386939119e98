// A frame of the player test level with the player walking: the pad held forward while the
// look stick turns him, so he walks in a circle on the dirt for as long as the benchmark runs.

#include <benchmark/benchmark.h>

#include <glm/geometric.hpp>

#include "engine/input/TouchStick.h"
#include "engine/testing/TestScenes.h"
#include "engine/testing/TestWorld.h"
#include "game/GameComponents.h"
#include "game/player/CameraFollowExample.h"

namespace {

void BM_PlayerLevelFrameWalking(benchmark::State& state) {
    eb::TestWorld t;
    t.world.time.fixedDeltaTime = 1.0f / 60.0f;  // one physics step a frame
    game::registerGameComponents();
    if (!eb::loadScene(t.world, "test/PlayerTest").ok()) {
        state.SkipWithError("test/PlayerTest.json did not build");
        return;
    }
    t.step();
    const glm::vec2 knob{172.8f + 105.6f, 140.4f + 105.6f};
    t.press(1, knob, 1);
    t.step();
    t.moveTo(1, knob + glm::vec2(0, 150));
    auto* look = t.world.find("Main Camera")->get<game::CameraFollowExample>();
    look->YawSpeed = 150;
    look->RotateJoystick->setKeyDeflection({0.3f, 0});
    t.step(30);
    eb::Transform& player = t.world.find("Player")->transform;
    double walked = 0;
    for (auto _ : state) {
        const glm::vec3 before = player.position();
        t.world.step();
        walked += glm::length(player.position() - before);
    }
    // Shows that the player really walked: about 4 units a second of frames.
    state.counters["units_per_frame"] = walked / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PlayerLevelFrameWalking)->Unit(benchmark::kMicrosecond);

}  // namespace
