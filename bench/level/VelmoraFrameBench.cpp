// A frame of the Velmora test level with the player walking in a circle (the pad held forward
// while the look stick turns him) and Velmora stalking him: she glides after him, stares and
// drains him when he faces her, vanishes into her box and reappears behind him.

#include <benchmark/benchmark.h>

#include "engine/input/TouchStick.h"
#include "engine/testing/TestScenes.h"
#include "engine/testing/TestWorld.h"
#include "game/GameComponents.h"
#include "game/enemies/NPCMovement.h"
#include "game/level/PlayerHealth.h"
#include "game/player/CameraFollowExample.h"

namespace {

void BM_VelmoraLevelFrameStalking(benchmark::State& state) {
    eb::TestWorld t;
    t.world.time.fixedDeltaTime = 1.0f / 60.0f;  // one physics step a frame
    game::registerGameComponents();
    if (!eb::loadScene(t.world, "test/VelmoraTest").ok()) {
        state.SkipWithError("test/VelmoraTest.json did not build");
        return;
    }
    auto* health = t.world.find("Player")->get<game::PlayerHealth>();
    auto* velmora = t.world.find("Velmora")->get<game::NPCMovement>();
    t.step();
    const glm::vec2 knob{172.8f + 105.6f, 140.4f + 105.6f};
    t.press(1, knob, 1);
    t.step();
    t.moveTo(1, knob + glm::vec2(0, 150));
    auto* look = t.world.find("Main Camera")->get<game::CameraFollowExample>();
    look->RotateJoystick->setKeyDeflection({0.15f, 0});
    t.step(30);
    long seen = 0, chasing = 0;
    for (auto _ : state) {
        t.world.step();
        health->health = 100;  // he never dies here: the level's end is not part of the frame
        seen += velmora->velmoraSeePlayer ? 1 : 0;
        chasing += velmora->myState == game::NPC::Chasing ? 1 : 0;
    }
    // Shows that she really stalked him: the share of frames she saw him and chased him.
    const double frames = static_cast<double>(state.iterations());
    state.counters["seen_share"] = static_cast<double>(seen) / frames;
    state.counters["chasing_share"] = static_cast<double>(chasing) / frames;
}
BENCHMARK(BM_VelmoraLevelFrameStalking)->Unit(benchmark::kMicrosecond);

}  // namespace
