// The first minute on the real level, as a new player spends it: standing at the spawn to look
// round, or turning on the spot. No enemy may start near him or in his sight, and none may cost
// him health before he has moved.
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "HouseLevelFixture.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/level/BetweenScenesValues.h"
#include "game/level/PlayerHealth.h"

namespace game {
namespace {

constexpr const char* kEnemies[] = {"Velmora", "Mother", "Baby"};
constexpr float kEyeHeight = 1.6f;

struct LevelRun {
    eb::TestWorld t;
    explicit LevelRun(std::uint32_t seed) : t({.seed = seed}) {
        eb::registerEngineComponents();
        game::registerGameComponents();
        eb::SceneFiles::registerAll(t.world, test::kScenesFolder);
        BetweenScenesValues::choose(BetweenScenesValues::Difficulty::Easy);
        t.world.scenes.loadNow("Scene");
        t.step();
    }
    eb::SceneObject& find(const std::string& path) {
        eb::SceneObject* o = t.world.find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
};

TEST(FirstMinuteTest, EveryEnemyStartsAtLeastFifteenMetresFromTheSpawnAndOutOfItsSight) {
    LevelRun run(1);
    const glm::vec3 spawn = run.find("PlayerSpawn").transform.position();
    const glm::vec3 eye = spawn + glm::vec3(0, kEyeHeight, 0);
    auto& physics = run.t.world.system<eb::PhysicsWorld>();
    for (const char* path : kEnemies) {
        eb::SceneObject& enemy = run.find(path);
        const glm::vec3 at = enemy.transform.position();
        EXPECT_GE(glm::length(at - spawn), 15) << path;
        // From the spawn's eye to her feet, middle and head: something of the level stands between.
        for (float height : {0.2f, 0.9f, 1.8f}) {
            const auto hit = physics.linecast(eye, at + glm::vec3(0, height, 0), {.hitTriggers = false});
            ASSERT_TRUE(hit.has_value()) << path << " in plain sight at height " << height;
            bool onTheEnemy = false;
            for (const eb::Transform* p = &hit->object->transform; p; p = p->parent())
                onTheEnemy = onTheEnemy || &p->object() == &enemy;
            EXPECT_FALSE(onTheEnemy) << path << " seen from the spawn at height " << height;
        }
    }
}

// Standing still, or turning round on the spot once and looking each way in turn, for a minute
// on easy, in several games: full health at the end and all along.
TEST(FirstMinuteTest, StandingOrTurningRoundAtTheSpawnForAMinuteOnEasyCostsNoHealth) {
    struct Case { std::uint32_t seed; bool turn; };
    for (const Case c : {Case{1, false}, Case{2, false}, Case{3, true}, Case{4, true}, Case{5, true}}) {
        LevelRun run(c.seed);
        eb::SceneObject& player = run.find("Player");
        auto* health = player.get<PlayerHealth>();
        ASSERT_NE(health, nullptr);
        float lowest = health->health;
        for (int frame = 0; frame < 60 * 60; ++frame) {
            // From 5 s: a full turn in 6 s, then each of eight headings held for 2 s.
            const float seconds = frame / 60.0f;
            if (c.turn && seconds >= 5) {
                const float turned = seconds < 11 ? (seconds - 5) * 60 : 45 * std::floor((seconds - 11) / 2);
                player.transform.setEulerAngles({0, 90 + turned, 0});
            }
            run.t.step();
            lowest = std::min(lowest, health->health);
        }
        EXPECT_EQ(lowest, 100) << "seed " << c.seed << (c.turn ? ", turning round" : ", standing still");
    }
}

}  // namespace
}  // namespace game
