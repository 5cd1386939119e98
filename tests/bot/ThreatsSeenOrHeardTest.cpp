// Played by the winning bot on easy, in games of seeds it was never tuned on: every loss of
// health follows a threat the player could perceive. The attacker was on screen (in the view,
// nothing between) within the last second, or its own sound reached the listener loud enough
// to notice for the two seconds before.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "app/SceneSetup.h"
#include "bot/PlayBot.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/enemies/NPCMovement.h"
#include "game/level/BetweenScenesValues.h"
#include "game/level/PlayerHealth.h"

namespace app {
namespace {

constexpr float kSeenWithin = 1;    // seconds
constexpr float kHeardFor = 2;      // seconds
constexpr float kNoticeable = 0.1f;  // heard gain: about -20 dB, over the level's quiet music

struct Watch {
    float lastSeen = -100;   // game seconds
    float heardSince = -1;   // when its sound last rose past kNoticeable; -1: not heard now
};

bool isPartOf(const eb::SceneObject* o, const eb::SceneObject& whole) {
    for (const eb::Transform* t = o ? &o->transform : nullptr; t; t = t->parent())
        if (&t->object() == &whole) return true;
    return false;
}

struct Tally {
    int losses = 0, perceived = 0;
    std::vector<std::string> unseen;
};

void play(std::uint32_t seed, Tally& tally) {
    eb::World world;
    registerSceneFiles(world);
    world.time.fixedFrameTime = 1.0f / 60.0f;
    world.random.seed(seed);
    game::BetweenScenesValues::choose(game::BetweenScenesValues::Difficulty::Easy);
    world.scenes.loadNow("Scene");
    bot::PlayBot bot(world, bot::PlayBot::Goal::Win);
    std::map<std::string, Watch> watch;
    float now = 0, lastHealth = 100;
    bool losing = false;
    for (int frame = 0; frame < 60 * 600 && !bot.finished(); ++frame) {
        bot.beforeFrame();
        world.step();
        if (world.scenes.activeName() != "Scene") break;
        now += world.time.deltaTime;
        const auto* health = world.findFirst<game::PlayerHealth>();
        eb::SceneObject* camera = world.find("Main Camera");
        if (!health || !camera || health->health <= 0) break;
        const auto* lens = camera->get<eb::Camera>();
        auto& audio = world.system<eb::Audio>();
        auto& physics = world.system<eb::PhysicsWorld>();
        const char* names[] = {"Velmora", "Mother", "Baby"};
        for (const char* name : names) {
            eb::SceneObject* enemy = world.find(name);
            if (!enemy) continue;
            Watch& w = watch[name];
            // Seen: its middle in the view and nothing of the level in the way.
            const glm::vec3 middle = enemy->transform.position() + glm::vec3(0, std::string(name) == "Baby" ? 0.3f : 1.2f, 0);
            const glm::vec3 s = lens->worldToScreenPoint(middle);
            if (s.z > 0 && s.x >= 0 && s.y >= 0 && s.x <= world.screen.width && s.y <= world.screen.height) {
                const auto hit = physics.linecast(camera->transform.position(), middle);
                if (!hit || isPartOf(hit->object, *enemy)) w.lastSeen = now;
            }
            // Heard: the loudest of its own sounds at the listener.
            float loudest = 0;
            auto listen = [&](const eb::SceneObject& part) {
                for (const eb::SoundSource* source : part.getAll<eb::SoundSource>()) loudest = std::max(loudest, audio.heardGain(*source));
            };
            listen(*enemy);
            for (const eb::Transform* child : enemy->transform.children()) listen(child->object());
            if (loudest < kNoticeable) w.heardSince = -1;
            else if (w.heardSince < 0) w.heardSince = now;
        }
        const bool losingNow = health->health < lastHealth - 1e-4f;
        if (losingNow && !losing) {
            // Who: Velmora while she stares at him, else the nearer of the mother and the baby.
            const auto* velmora = world.findFirst<game::NPCMovement>();
            std::string who = velmora && velmora->velmoraSeePlayer ? "Velmora" : "";
            if (who.empty()) {
                const glm::vec3 me = camera->transform.position();
                float nearest = 1e9f;
                for (const char* name : {"Mother", "Baby"})
                    if (eb::SceneObject* e = world.find(name); e && glm::length(e->transform.position() - me) < nearest) {
                        nearest = glm::length(e->transform.position() - me);
                        who = name;
                    }
            }
            const Watch& w = watch[who];
            const bool seen = now - w.lastSeen <= kSeenWithin;
            const bool heard = w.heardSince >= 0 && now - w.heardSince >= kHeardFor;
            ++tally.losses;
            if (seen || heard) ++tally.perceived;
            else tally.unseen.push_back("seed " + std::to_string(seed) + " at " + std::to_string(now) + " s: " + who);
        }
        losing = losingNow;
        lastHealth = health->health;
    }
}

// Seeds 20 to 40 in three runs of seven, so the test runner plays them side by side.
struct ThreatsSeenOrHeardTest : testing::TestWithParam<std::uint32_t> {};

TEST_P(ThreatsSeenOrHeardTest, EveryLossOfHealthFollowsAnAttackerOnScreenOrInEarshot) {
    Tally tally;
    const std::uint32_t first = GetParam();
    for (std::uint32_t seed = first; seed < first + 7; ++seed) play(seed, tally);
    std::printf("seeds %u to %u: losses of health %d, perceived first %d\n", first, first + 6, tally.losses,
                tally.perceived);
    EXPECT_GT(tally.losses, 0) << "the games had no threat in them";
    for (const std::string& u : tally.unseen) ADD_FAILURE() << "a loss from nowhere: " << u;
}

INSTANTIATE_TEST_SUITE_P(Seeds20To40, ThreatsSeenOrHeardTest, testing::Values(20u, 27u, 34u));

}  // namespace
}  // namespace app
