// One frame of the enemy test house, "EnemiesTest" (six rooms, a door, both enemies with their eyes, rays,
// agents, clips and sounds, the player's capsule and health, the two musics): the mother
// patrols while the baby chases the player walking round its room. Goal: under 40 us.
// And the same house with many chasers, mothers and babies by turns spread over its rooms, all
// with their eyes open, hunting the player as he walks his circle (kept alive): how the frame
// grows with the enemies. Goal: 100 chasers under 100 us.
//
//   build/default/bench/EnemyFrameBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "engine/core/Json.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterMover.h"
#include "engine/testing/TestScenes.h"
#include "game/GameComponents.h"
#include "game/enemies/AIfollow.h"
#include "game/enemies/Chaser.h"
#include "game/enemies/AIfollow2.h"
#include "game/enemies/EnemyEye.h"
#include "game/level/PlayerHealth.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct House {
    eb::World world;
    eb::SceneObject* player = nullptr;
    game::AIfollow* mother = nullptr;
    game::AIfollow2* baby = nullptr;
    float angle = 0;

    House() {
        world.time.fixedFrameTime = kFrame;
        world.time.fixedDeltaTime = kFrame;
        game::registerGameComponents();
        if (!eb::loadScene(world, "test/EnemiesTest").ok()) std::abort();  // the faults are in the log
        player = world.find("Player");
        mother = world.findFirst<game::AIfollow>();
        baby = world.findFirst<game::AIfollow2>();
        player->transform.setPosition({22, 0.05f, 5});  // in the baby's room, 3 west of its middle
        mother->object().transform.setPosition({5, 0, 15});  // in the far north-west room
        // She never sees him, so she keeps to her waypoints.
        for (const char* eye : {"EyeFront", "EyeBack"})
            mother->object().transform.find(eye)->object().get<game::EnemyEye>()->robotIsDead = true;
    }

    // The house with count chasers: its mother and baby and count - 2 more.
    explicit House(int count) {
        world.time.fixedFrameTime = kFrame;
        world.time.fixedDeltaTime = kFrame;
        app::setUpGame(world);  // the game's own world: its immediate-mode GUI and debug windows
        eb::JsonParsed scene = eb::readJsonFile(eb::scenePath("test/EnemiesTest"));
        if (!scene.ok()) std::abort();
        for (int i = 0; i < count - 2; ++i) {
            // Six rooms of 10 x 10 by turns, up to twenty places in each.
            const int room = i % 6, place = i / 6;
            const float x = static_cast<float>(room % 3) * 10 + 1.5f + static_cast<float>(place % 5) * 1.75f;
            const float z = static_cast<float>(room / 3) * 10 + 1.5f + static_cast<float>(place / 5) * 2.0f;
            scene.value["objects"].push_back({{"name", "Chaser" + std::to_string(i)},
                                              {"template", i % 2 == 0 ? "Mother" : "Baby"},
                                              {"position", eb::Json::array({x, 0, z})}});
        }
        if (!eb::loadSceneText(world, scene.value.dump(), "EnemiesTest").ok()) std::abort();  // the faults are in the log
        player = world.find("Player");
        mother = world.findFirst<game::AIfollow>();
        baby = world.findFirst<game::AIfollow2>();
        player->transform.setPosition({22, 0.05f, 5});
    }

    // The player walks a circle of radius 3 round the room's middle at 1.5 units a second.
    void frame() {
        angle += 0.5f * kFrame;
        const glm::vec3 along{std::cos(angle), 0, -std::sin(angle)};
        player->get<eb::CharacterMover>()->move((along * 1.5f + glm::vec3(0, -1, 0)) * kFrame);
        world.step();
    }
};

void BM_EnemyHouseFrame(benchmark::State& state) {
    House h;
    for (int i = 0; i < 300; ++i) h.frame();  // the baby has seen him and chases
    long chasing = 0, frames = 0;
    for (auto _ : state) {
        h.frame();
        chasing += h.baby->stopFollow ? 0 : 1;
        ++frames;
    }
    state.counters["babyChasing"] = static_cast<double>(chasing) / static_cast<double>(frames);
    state.counters["motherPatrols"] = h.mother->stopFollow ? 1 : 0;
    state.counters["health"] = h.player->get<game::PlayerHealth>()->health;
}
BENCHMARK(BM_EnemyHouseFrame)->Unit(benchmark::kMicrosecond);

// The same house with both enemies patrolling and nobody in sight, for comparison.
void BM_EnemyHousePatrolFrame(benchmark::State& state) {
    House h;
    h.player->transform.setPosition({-20, 0.05f, -20});  // outside the house
    for (int i = 0; i < 60; ++i) h.world.step();
    for (auto _ : state) h.world.step();
    state.counters["bothPatrol"] = h.mother->stopFollow && h.baby->stopFollow ? 1 : 0;
}
BENCHMARK(BM_EnemyHousePatrolFrame)->Unit(benchmark::kMicrosecond);

void BM_ChasersFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    House h(count);
    std::vector<game::Chaser*> chasers = h.world.findAll<game::Chaser>();
    auto* health = h.player->get<game::PlayerHealth>();
    for (int i = 0; i < 300; ++i) {
        health->health = 100;
        h.frame();
    }
    double chasing = 0, frames = 0;
    for (auto _ : state) {
        health->health = 100;
        h.frame();
        for (const game::Chaser* c : chasers) chasing += c->stopFollow ? 0 : 1;
        ++frames;
    }
    state.counters["chasers"] = static_cast<double>(chasers.size());
    state.counters["chasing"] = chasing / frames;  // how many hunt him in a frame, on average
}
BENCHMARK(BM_ChasersFrame)->ArgName("chasers")->Arg(2)->Arg(8)->Arg(26)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
