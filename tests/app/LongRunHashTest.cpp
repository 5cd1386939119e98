// Whole games folded into one number each: after every frame, every object's name, shown flag,
// world position and rotation, and the player's health. The numbers were recorded on the game
// before its frame learnt to skip what stands still (cached world matrices, colliders synced
// only when they move, lookups made once); a change meant only to make the frame cheaper leaves
// them as they are. A change that moves the game on purpose records them again (the failure
// prints the new number) and says why in its commit.
#include <cstdint>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "app/BotDriver.h"
#include "app/GameSetup.h"
#include "engine/core/ProcessValues.h"
#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"
#include "game/level/PlayerHealth.h"

namespace app {
namespace {

// FNV-1a over the bytes of each value: any bit that differs changes the number.
class StateHash : public eb::WorldSystem {
public:
    using WorldSystem::WorldSystem;
    std::uint64_t value = 14695981039346656037ull;
    long frames = 0;

    void present() override {
        ++frames;
        add(world_.objectCount());
        for (const auto& object : world_.objects()) {
            add(object->name);
            add(object->activeInHierarchy());
            add(object->transform.position());
            add(object->transform.rotation());
        }
        for (const game::PlayerHealth* health : world_.findAll<game::PlayerHealth>()) add(health->health);
    }

private:
    void bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value = (value ^ p[i]) * 1099511628211ull;
    }
    template <class T>
    void add(const T& v) {
        bytes(&v, sizeof v);
    }
    void add(const std::string& s) { bytes(s.data(), s.size()); }
};

struct Game {
    const char* goal;
    std::uint32_t seed;
    bool won;
    std::uint64_t hash;
};

// From the boot scene, as a person plays: the menu's taps, the level, the way back to the menu.
constexpr Game kGames[] = {
    {"win", 11, true, 0x3f763e4212198b72ull},
    {"win", 1, true, 0x82ea7c9a7302288dull},  // hunted by the mother and the baby
    {"win", 6, true, 0x7b45d25a81349e23ull},
    {"win", 13, true, 0x4092b2f40439989cull},
    {"lose", 2, false, 0xbaedf8c4e2460713ull},
    {"lose", 4, false, 0xc26b468ffe861033ull},
};

void PrintTo(const Game& game, std::ostream* out) { *out << game.goal << " seed " << game.seed; }

class LongRunHashTest : public ::testing::TestWithParam<Game> {};

TEST_P(LongRunHashTest, TheBotsWholeGameLeavesEveryObjectWhereItDidBefore) {
#if !defined(__x86_64__)
    GTEST_SKIP() << "the numbers were recorded on x86-64; Bullet's own build may round otherwise elsewhere";
#endif
    const Game& run = GetParam();
    eb::ProcessValues::reset();  // a new start of the app: the intro plays, no difficulty yet
    eb::World world;
    setUpGame(world);
    const StateHash& hash = world.system<StateHash>();
    Options options;
    options.headless = true;
    options.bot = run.goal;
    options.seed = run.seed;
    options.dt = 1.0f / 60.0f;
    const bot::PlayBot::Outcome o = runBotHeadless(world, options);
    EXPECT_EQ(o.won, run.won) << bot::PlayBot::describe(o);
    EXPECT_TRUE(o.backInMenu);
    EXPECT_EQ(hash.value, run.hash) << "over " << hash.frames << " frames: 0x" << std::hex << hash.value;
}

INSTANTIATE_TEST_SUITE_P(Games, LongRunHashTest, ::testing::ValuesIn(kGames), [](const ::testing::TestParamInfo<Game>& game) {
    return std::string(game.param.goal) + "Seed" + std::to_string(game.param.seed);
});

}  // namespace
}  // namespace app
