// Physics on a level-sized world: 100 x 125 units, two storeys of rooms with doorways, a few
// hundred boxes of walls and furniture, trigger volumes, a walking player, a swinging arm and
// a gliding body. Single-threaded; compare the medians with the goals in each comment.
//   build/default/bench/PhysicsBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/testing/TestWorld.h"

namespace {

constexpr float kWidth = 100, kDepth = 125, kStorey = 3;
constexpr int kRoomsX = 10, kRoomsZ = 10;

struct Level {
    eb::TestWorld t;
    eb::World& world = t.world;
    eb::PhysicsWorld& physics = world.system<eb::PhysicsWorld>();
    eb::CharacterMover* player = nullptr;
    eb::SceneObject* arm = nullptr;
    int boxes = 0, triggers = 0;

    void box(glm::vec3 centre, glm::vec3 size, bool trigger = false) {
        auto& o = world.create(trigger ? "Zone" : "Wall");
        o.transform.setPosition(centre);
        o.add<eb::Collider>().makeBox(size).makeTrigger(trigger);
        (trigger ? triggers : boxes) += 1;
    }

    Level() {
        world.time.fixedDeltaTime = 1.0f / 60;
        const float roomW = kWidth / kRoomsX, roomD = kDepth / kRoomsZ;
        for (int storey = 0; storey < 2; ++storey) {
            const float y = storey * kStorey;
            box({kWidth / 2, y - 0.1f, kDepth / 2}, {kWidth, 0.2f, kDepth});  // floor slab
            // Walls along x and z, each room side split around a 1.2-unit doorway.
            for (int i = 0; i <= kRoomsX; ++i)
                for (int j = 0; j < kRoomsZ; ++j) {
                    const float x = i * roomW, z0 = j * roomD, part = (roomD - 1.2f) / 2;
                    box({x, y + kStorey / 2, z0 + part / 2}, {0.2f, kStorey, part});
                    box({x, y + kStorey / 2, z0 + roomD - part / 2}, {0.2f, kStorey, part});
                }
            for (int j = 0; j <= kRoomsZ; j += 2)
                for (int i = 0; i < kRoomsX; ++i) {
                    const float z = j * roomD, x0 = i * roomW, part = (roomW - 1.2f) / 2;
                    box({x0 + part / 2, y + kStorey / 2, z}, {part, kStorey, 0.2f});
                    box({x0 + roomW - part / 2, y + kStorey / 2, z}, {part, kStorey, 0.2f});
                }
        }
        // Furniture and a staircase, placed by the world's seeded random numbers.
        for (int k = 0; k < 60; ++k) {
            const glm::vec3 at(world.random.range(2.0f, kWidth - 2), 0.5f, world.random.range(2.0f, kDepth - 2));
            box(at, {world.random.range(0.5f, 2.0f), 1, world.random.range(0.5f, 2.0f)});
        }
        for (int s = 0; s < 12; ++s) box({55, 0.125f + 0.25f * s, 3 + 0.4f * s}, {1.5f, 0.25f, 0.4f});
        for (int k = 0; k < 16; ++k)
            box({5 + 12.0f * (k % 8), 1, 6 + 60.0f * static_cast<float>(k / 8)}, {3, 2, 3}, true);

        auto& rig = world.create("Player");
        rig.tag = "Player";
        rig.transform.setPosition({5, 1.0f, 6});
        player = &rig.add<eb::CharacterMover>();
        player->makeCapsule(0.4f, 1.8f);
        auto& hurt = world.create("PlayerTrigger", &rig);
        hurt.add<eb::Collider>().makeCapsule(0.5f, 2).makeTrigger();

        auto& mom = world.create("Mom");
        mom.transform.setPosition({17, 0.9f, 6});
        mom.add<eb::Collider>().makeCapsule(0.4f, 1.8f);
        mom.add<eb::RigidBody>().freezeRotation = true;
        arm = &world.create("Arm", &mom);
        arm->transform.setLocalPosition({0, 0.5f, 0.6f});
        arm->add<eb::Collider>().makeBox({0.2f, 0.2f, 0.8f}).makeTrigger();

        t.step(30);  // settled
    }
};

Level& level() {
    static Level l;
    return l;
}

// Goal: under 2 us.
void BM_RayCast20Units(benchmark::State& state) {
    Level& l = level();
    eb::Random random;
    std::vector<std::pair<glm::vec3, glm::vec3>> rays;
    for (int i = 0; i < 512; ++i) {
        const float angle = random.range(0.0f, 6.2831853f);
        rays.emplace_back(glm::vec3(random.range(1.0f, kWidth - 1), random.range(0.3f, 5.5f), random.range(1.0f, kDepth - 1)),
                          glm::vec3(std::cos(angle), random.range(-0.2f, 0.2f), std::sin(angle)));
    }
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        const auto& [origin, dir] = rays[i++ % rays.size()];
        auto hit = l.physics.raycast(origin, dir, 20);
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    state.counters["boxes"] = l.boxes;
}
BENCHMARK(BM_RayCast20Units);

// Goal: under 10 us. Walks in circles inside a room, pressed to the floor by gravity.
void BM_MoverMove(benchmark::State& state) {
    Level& l = level();
    const float dt = 1.0f / 60;
    float angle = 0;
    for (auto _ : state) {
        angle += 0.05f;
        const glm::vec3 walk(std::cos(angle) * 4, -9.81f, std::sin(angle) * 4);
        benchmark::DoNotOptimize(l.player->move(walk * dt));
    }
    state.counters["grounded"] = l.player->isGrounded();
}
BENCHMARK(BM_MoverMove);

// Goal: under 40 us. One fixed step: the arm swings, the body glides, triggers are checked.
void BM_PhysicsStep(benchmark::State& state) {
    Level& l = level();
    float angle = 0;
    auto* body = l.world.find("Mom")->get<eb::RigidBody>();
    for (auto _ : state) {
        angle += 0.1f;
        l.arm->transform.setLocalEulerAngles({std::sin(angle) * 60, 0, 0});
        body->setVelocity({std::sin(angle), body->velocity().y, std::cos(angle)});
        l.physics.physicsStep(1.0f / 60);
    }
    state.counters["triggers"] = l.triggers;
}
BENCHMARK(BM_PhysicsStep);

}  // namespace
