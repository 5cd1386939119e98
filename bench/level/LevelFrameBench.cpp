// A frame of the real level "Scene": every behaviour of the scene file, the mother, the baby
// and Velmora at their work, the physics, the navigation and the null audio of a headless run.
// Easy, seed 1, the fixed frame time. The player holds the movement pad forward and the look
// stick a little to the right, so he walks a slow circle from his spawn; his health is topped
// up before each frame so that the level runs on instead of ending. After a warm-up the frames
// are timed; the counters tell what the enemies did in them (the share of timed frames in
// which each chased the player, Velmora's share of chasing and of being looked at). The world
// is set up as the game's is, with its immediate-mode GUI pass and debug windows. Goal: 10 us.
//
//   build/default/bench/LevelFrameBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
//
// With EIGHTBOOKS_TRACE=file.png set, the first run writes the top-down picture of its walk.

#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/GameSetup.h"
#include "app/RunTracer.h"
#include "app/SceneSetup.h"
#include "engine/core/ProcessValues.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecording.h"
#include "engine/input/InputReplay.h"
#include "engine/input/TouchStick.h"
#include "game/enemies/AIfollow.h"
#include "game/enemies/AIfollow2.h"
#include "game/enemies/NPCMovement.h"
#include "game/level/BetweenScenesValues.h"
#include "game/level/PlayerHealth.h"
#include "game/player/FPSControllerNEW.h"
#include "game/player/Joystick.h"

namespace {

constexpr int kPadFinger = 801, kLookFinger = 802;
const std::string kChaseReplay = std::string(EIGHTBOOKS_SOURCE_DIR) + "/tests/game/enemies/data/MotherChases.replay";

struct Level {
    eb::World world;
    std::vector<game::PlayerHealth*> healths;
    game::AIfollow* mother = nullptr;
    game::AIfollow2* baby = nullptr;
    game::NPCMovement* velmora = nullptr;
    glm::vec2 padCentre{0, 0}, lookCentre{0, 0};
    float padHalf = 1, lookRadius = 1;

    Level() {
        world.time.fixedFrameTime = 1.0f / 60.0f;
        world.random.seed(1);
        app::setUpGame(world);
        game::BetweenScenesValues::choose(game::BetweenScenesValues::Difficulty::Easy);
        world.scenes.loadNow("Scene");
        world.step();  // the scene starts and lays out its controls
        healths = world.findAll<game::PlayerHealth>();
        mother = world.findFirst<game::AIfollow>();
        baby = world.findFirst<game::AIfollow2>();
        velmora = world.findFirst<game::NPCMovement>();
        if (const auto* controller = world.findFirst<game::FPSControllerNEW>())
            if (const game::Joystick* pad = controller->moveTouchPad.get()) {
                const eb::Rect rest = pad->touchPad ? pad->touchZone : pad->restRect();
                padCentre = rest.center();
                padHalf = std::max(1.0f, rest.width * 0.5f);
            }
        if (const auto* stick = world.findFirst<eb::TouchStick>()) {
            const float w = static_cast<float>(world.screen.width), h = static_cast<float>(world.screen.height);
            lookCentre = stick->zone.width > 0 ? stick->zone.center() : glm::vec2(0.8f * w, 0.2f * h);
            lookRadius = stick->radius;
        }
        world.input.press(kPadFinger, padCentre);
        world.input.press(kLookFinger, lookCentre);
        frame();
        world.input.moveTo(kPadFinger, padCentre + glm::vec2(0, 0.7f) * padHalf);
        world.input.moveTo(kLookFinger, lookCentre + glm::vec2(0.04f, 0) * lookRadius);
    }

    bool ready() const { return !healths.empty() && mother && baby && velmora; }

    void frame() {
        for (game::PlayerHealth* h : healths) h->health = 100;
        world.step();
    }
};

void BM_LevelFrame(benchmark::State& state) {
    Level level;
    if (!level.ready()) {
        state.SkipWithError("the level \"Scene\" did not load with its player and three enemies");
        return;
    }
    const char* tracePath = std::getenv("EIGHTBOOKS_TRACE");
    static bool traced = false;
    const bool tracing = tracePath && !traced;
    if (tracing) level.world.system<app::RunTracer>().start();
    for (int i = 0; i < 600; ++i) level.frame();  // ten seconds of walking
    double motherChases = 0, babyChases = 0, velmoraChases = 0, velmoraSeen = 0, frames = 0;
    for (auto _ : state) {
        level.frame();
        motherChases += level.mother->stopFollow ? 0 : 1;
        babyChases += level.baby->stopFollow ? 0 : 1;
        velmoraChases += level.velmora->myState == game::NPC::Chasing ? 1 : 0;
        velmoraSeen += level.velmora->isVisible ? 1 : 0;
        ++frames;
    }
    if (tracing) {
        traced = level.world.system<app::RunTracer>().write(tracePath);
    }
    state.counters["motherChases"] = motherChases / frames;
    state.counters["babyChases"] = babyChases / frames;
    state.counters["velmoraChases"] = velmoraChases / frames;
    state.counters["velmoraSeen"] = velmoraSeen / frames;
    state.counters["objects"] = static_cast<double>(level.world.objectCount());
    state.counters["game_s"] = level.world.time.time;
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);

// The mother's chase: the recorded run (the winning bot's first 26 s on seed 4, recorded with
// `--bot win --seed 4 --scene Scene --frames 1560 --record`, its touches then lifted and 20 s
// of no input added; tests/game/enemies/data) in which she finds the player standing and chases
// him, played to its end as `--replay` plays it (no difficulty chosen, as the headless runner
// leaves it); then the player stands where the run left him, his health topped up before each
// frame, and the timed frames follow while she keeps at him.
void BM_LevelFrameMotherChases(benchmark::State& state) {
    eb::World world;
    app::setUpGame(world);
    eb::ProcessValues::reset();  // no difficulty chosen
    std::string error;
    auto recording = eb::InputRecording::load(kChaseReplay, error);
    if (!recording) {
        state.SkipWithError(error.c_str());
        return;
    }
    world.random.seed(recording->seed);
    world.scenes.loadNow(recording->scene);
    auto& replay = world.system<eb::InputReplay>();
    replay.start(std::move(*recording));
    auto* mother = world.findFirst<game::AIfollow>();
    auto* baby = world.findFirst<game::AIfollow2>();
    auto* velmora = world.findFirst<game::NPCMovement>();
    if (!mother || !baby || !velmora) {
        state.SkipWithError("the level \"Scene\" did not load with its three enemies");
        return;
    }
    std::vector<game::PlayerHealth*> healths;
    double chasedInReplay = 0;
    while (!replay.finished()) {
        world.step();
        if (healths.empty()) healths = world.findAll<game::PlayerHealth>();
        chasedInReplay += mother->stopFollow ? 0 : 1;
    }
    if (chasedInReplay == 0) {
        // A change to the level or the enemies makes the old inputs play another game.
        state.SkipWithError("the recorded run no longer brings the mother to the player: record it again");
        return;
    }
    const double healthAfterReplay = healths.empty() ? -1 : healths.front()->health;
    double motherChases = 0, babyChases = 0, velmoraChases = 0, frames = 0;
    for (auto _ : state) {
        for (game::PlayerHealth* h : healths) h->health = 100;
        world.step();
        motherChases += mother->stopFollow ? 0 : 1;
        babyChases += baby->stopFollow ? 0 : 1;
        velmoraChases += velmora->myState == game::NPC::Chasing ? 1 : 0;
        ++frames;
    }
    state.counters["motherChasedInReplay_frames"] = chasedInReplay;
    state.counters["healthAfterReplay"] = healthAfterReplay;
    state.counters["motherChases"] = motherChases / frames;
    state.counters["babyChases"] = babyChases / frames;
    state.counters["velmoraChases"] = velmoraChases / frames;
}
BENCHMARK(BM_LevelFrameMotherChases)->Unit(benchmark::kMicrosecond);

}  // namespace
