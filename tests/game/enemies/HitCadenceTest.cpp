// What a person caught by the mother or the baby on the real level meets, on easy (10 health a
// hit): a swing that winds up before it lands, at most one hit a swing however the limb and the
// player move (a sway that takes the limb out of him and back, the limb hidden and shown again
// while it is in him), and a full bar that lasts long enough to turn and run.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/ClipPlayer.h"
#include "engine/navigation/NavAgent.h"
#include "game/enemies/AIfollow.h"
#include "game/enemies/AIfollow2.h"
#include "game/level/PlayerHealth.h"
#include "tests/game/level/HouseLevelFixture.h"

namespace game {
namespace {

using test::HouseLevelTest;

struct Attack {
    const char* name;
    const char* enemy;
    float backAway;       // units a second he steps back while it attacks (1: walking backwards); 0 stands
    bool hideLimb;        // the limb is hidden every few frames, and shown again by the enemy
};

void PrintTo(const Attack& attack, std::ostream* out) { *out << attack.name; }

class HitCadenceTest : public HouseLevelTest, public ::testing::WithParamInterface<Attack> {};

TEST_P(HitCadenceTest, EachSwingHitsAtMostOnceAndAFullBarLastsToTurnAndRun) {
    constexpr float kEasyHit = 10;
    constexpr float kSeconds = 20;
    const Attack attack = GetParam();
    const bool isMother = std::string(attack.enemy) == "Mother";
    eb::SceneObject& player = find("Player");
    PlayerHealth* health = player.get<PlayerHealth>();
    ASSERT_NE(health, nullptr);
    health->differentHealtNumbers = kEasyHit;
    Chaser& enemy = isMother ? static_cast<Chaser&>(*find("Mother").get<AIfollow>()) : static_cast<Chaser&>(*find("Baby").get<AIfollow2>());
    find(isMother ? "Baby" : "Mother").setActive(false);  // one enemy at a time
    find("Velmora").setActive(false);
    // In the hall, facing him 2.5 units ahead.
    ASSERT_TRUE(enemy.navComponent && enemy.navComponent->warp({4, 0, -4}));
    enemy.transform().setEulerAngles({0, 90, 0});
    glm::vec3 at{6.5f, 0.05f, -4};
    player.transform.setPosition(at);
    player.transform.setEulerAngles({0, -90, 0});
    ASSERT_TRUE(enemy.maniacHandSmash && enemy.maniacHandSmash->transform.parent());
    const eb::ClipPlayer* limb = enemy.maniacHandSmash->transform.parent()->object().get<eb::ClipPlayer>();
    ASSERT_NE(limb, nullptr);

    std::vector<float> hits;
    int swings = 0, mostInASwing = 0, inThisSwing = 0;
    float lastClipTime = 0;
    for (int frame = 1; frame <= static_cast<int>(kSeconds * 60); ++frame) {
        if (attack.backAway > 0 && enemy.attackingPlayer) {
            at.x += attack.backAway / 60.0f;
            player.transform.setPosition({at.x, player.transform.position().y, at.z});
        }
        if (attack.hideLimb && frame % 5 == 0) enemy.maniacHandSmash->setActive(false);
        health->health = 100;  // kept alive: each frame's loss is read below
        t.step();
        if (health->health < 100 - kEasyHit / 2) {
            hits.push_back(static_cast<float>(frame) / 60);
            ++inThisSwing;
        }
        const float clipTime = limb->time(enemy.strikeClip);
        if (clipTime < lastClipTime) {  // the loop came round: a new swing
            ++swings;
            inThisSwing = 0;
        }
        lastClipTime = clipTime;
        mostInASwing = std::max(mostInASwing, inThisSwing);
    }
    ASSERT_GE(hits.size(), 5u) << "it keeps attacking him";
    EXPECT_GE(swings, static_cast<int>(hits.size()) - 1);
    EXPECT_LE(mostInASwing, 1) << hits.size() << " hits in " << swings << " swings";
    float closest = kSeconds;
    for (std::size_t i = 1; i < hits.size(); ++i) closest = std::min(closest, hits[i] - hits[i - 1]);
    EXPECT_GE(closest, 1.2f) << "between two hits";
    EXPECT_GE(hits.front(), 0.8f) << "the first swing winds up before it lands";
    if (attack.backAway == 0) {
        // Ten hits empty a full bar on easy.
        ASSERT_GE(hits.size(), 10u);
        EXPECT_GE(hits[9], 12.0f) << "a full bar lasts";
        EXPECT_LE(hits[9], 17.0f) << "the attack still costs him";
    }
}

INSTANTIATE_TEST_SUITE_P(Attacks, HitCadenceTest,
                         ::testing::Values(Attack{"MotherStands", "Mother", 0, false}, Attack{"BabyStands", "Baby", 0, false},
                                           Attack{"MotherBacksAway", "Mother", 1, false}, Attack{"BabyBacksAway", "Baby", 1, false},
                                           Attack{"MotherHandHiddenAndShown", "Mother", 0, true},
                                           Attack{"BabyBiteHiddenAndShown", "Baby", 0, true}),
                         [](const ::testing::TestParamInfo<Attack>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace game
