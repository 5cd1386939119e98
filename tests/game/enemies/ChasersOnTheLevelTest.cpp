// The mother and the baby on the real level: they see the player with their eyes, chase him,
// lose him sooner with the flashlight off, and open and smash the house's doors.
#include <string>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/gui/GuiTexture.h"
#include "engine/navigation/NavAgent.h"
#include "game/enemies/AIfollow.h"
#include "game/enemies/AIfollow2.h"
#include "game/enemies/EnemySight.h"
#include "game/level/OpenCloseDoor.h"
#include "game/level/PlayerHealth.h"
#include "game/player/FlashlightButton.h"
#include "tests/game/level/HouseLevelFixture.h"

namespace game {
namespace {

using test::HouseLevelTest;

class ChasersOnTheLevelTest : public HouseLevelTest {
protected:
    void SetUp() override {
        HouseLevelTest::SetUp();
        player = &find("Player");
        health = player->get<PlayerHealth>();
        mother = find("Mother").get<AIfollow>();
        baby = find("Baby").get<AIfollow2>();
        ASSERT_TRUE(health && mother && baby);
    }
    // The player put at a spot and turned to face along yaw.
    void standAt(glm::vec3 at, float yaw = 0) {
        player->transform.setPosition(at);
        player->transform.setEulerAngles({0, yaw, 0});
    }
    // The enemy put on the walkable floor of the hall facing east along it, the player `ahead`
    // units in front of it.
    void inTheHallBefore(Chaser& enemy, float ahead) {
        ASSERT_TRUE(enemy.navComponent && enemy.navComponent->warp({6, 0, -4}));
        enemy.transform().setEulerAngles({0, 90, 0});
        standAt({6 + ahead, 0.05f, -4}, -90);
    }
    // Frames for that long, the player kept alive so the level goes on.
    void play(float seconds, bool keepAlive = true) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (keepAlive) health->health = 100;
            t.step();
        }
    }
    void tapTheFlashlight() {
        const FlashlightButton* light = t.world.findFirst<FlashlightButton>();
        ASSERT_NE(light, nullptr);
        const eb::Rect r = light->object().get<eb::GuiTexture>()->screenRect();
        t.tap(4, {r.x + r.width / 2, r.y + r.height / 2});
    }
    eb::SceneObject& door(const char* frame) {
        for (eb::Transform* child : find(frame).transform.children())
            if (child->object().name == "Door") return child->object();
        ADD_FAILURE() << frame << " has no Door";
        return find(frame);
    }

    eb::SceneObject* player = nullptr;
    PlayerHealth* health = nullptr;
    AIfollow* mother = nullptr;
    AIfollow2* baby = nullptr;
};

// From her start in the study she walks out: the closed study door ahead of her opens after
// her door ray has met it for a while, and she goes on through it into the hall.
TEST_F(ChasersOnTheLevelTest, TheMotherOpensTheStudyDoorOnHerWayOutAndPatrolsOn) {
    standAt({-30, -0.25f, 40});  // far out in the yard
    eb::SceneObject& studyDoor = door("StudyDoor");
    ASSERT_EQ(studyDoor.tag, "doorRclosed");
    bool opened = false;
    for (int second = 0; second < 20 && !opened; ++second) {
        play(1);
        opened = studyDoor.tag == "doorRopen";
    }
    EXPECT_TRUE(opened) << "the study door still reads " << studyDoor.tag;
    play(10);
    EXPECT_LT(mother->transform().position().z, -2) << "out of the study, into the hall";
    ASSERT_TRUE(mother->target);
    EXPECT_EQ(mother->target->name.rfind("Nav", 0), 0u) << "patrolling towards a waypoint";
    EXPECT_TRUE(mother->stopFollow);
}

struct Sighting {
    const char* enemy;
    bool lightOn;
    float lostBefore;  // seconds out of sight by which the memory has run out
    float stillAfter;  // seconds out of sight at which it still holds
};

class ChaserMemoryTest : public ChasersOnTheLevelTest, public ::testing::WithParamInterface<Sighting> {};

// Seen in front of the enemy's eyes, the player is chased at the chase speed with the hunting
// flag up; taken out of sight, the memory keeps the chase for ten seconds with the light on and
// four once the light goes off.
TEST_P(ChaserMemoryTest, SeenHeIsChasedAndOutOfSightHeIsForgottenAfterTheMemory) {
    const Sighting& s = GetParam();
    Chaser& enemy = std::string(s.enemy) == "Mother" ? static_cast<Chaser&>(*mother) : static_cast<Chaser&>(*baby);
    bool PlayerHealth::*hunting = &enemy == mother ? &PlayerHealth::momHuntingPlayer : &PlayerHealth::babyHuntingPlayer;
    inTheHallBefore(enemy, 5.5f);
    play(0.3f);
    ASSERT_TRUE(enemy.seePlayer) << s.enemy << "'s eyes see him";
    EXPECT_EQ(enemy.target, player);
    EXPECT_FALSE(enemy.stopFollow);
    EXPECT_TRUE(health->*hunting);
    ASSERT_TRUE(enemy.navComponent);
    EXPECT_GT(enemy.navComponent->speed, 3) << "the chase speed";

    if (!s.lightOn) {
        tapTheFlashlight();
        for (const char* eye : {"EyeFront", "EyeBack"}) {
            eb::SceneObject* o = nullptr;
            for (eb::Transform* child : enemy.transform().children())
                if (child->object().name == eye) o = &child->object();
            ASSERT_NE(o, nullptr) << eye;
            auto* sight = o->get<EnemySight>();
            ASSERT_NE(sight, nullptr) << eye;
            EXPECT_EQ(sight->eyeDistance, 2) << s.enemy << "'s " << eye << " sees 2 units in the dark";
        }
    }
    standAt({-30, -0.25f, 40});  // far out in the yard, out of every sight
    play(s.stillAfter);
    EXPECT_TRUE(enemy.seePlayer) << s.enemy << " still remembers him after " << s.stillAfter << " s";
    play(s.lostBefore - s.stillAfter);
    EXPECT_FALSE(enemy.seePlayer) << s.enemy << " has forgotten him by " << s.lostBefore << " s";
    EXPECT_TRUE(enemy.stopFollow) << "back to the patrol";
}

INSTANTIATE_TEST_SUITE_P(BothEnemies, ChaserMemoryTest,
                         ::testing::Values(Sighting{"Mother", true, 10.3f, 9.5f}, Sighting{"Mother", false, 4.5f, 3.5f},
                                           Sighting{"Baby", true, 10.3f, 9.5f}, Sighting{"Baby", false, 4.5f, 3.5f}),
                         [](const ::testing::TestParamInfo<Sighting>& p) { return std::string(p.param.enemy) + (p.param.lightOn ? "LightOn" : "LightOff"); });

class ChaserCaughtTest : public ChasersOnTheLevelTest, public ::testing::WithParamInterface<const char*> {};

// Caught up with him, the mother's hand or the baby's bite costs him health.
TEST_P(ChaserCaughtTest, CaughtUpWithHimItsBlowsCostHealth) {
    const bool isMother = std::string(GetParam()) == "Mother";
    Chaser& enemy = isMother ? static_cast<Chaser&>(*mother) : static_cast<Chaser&>(*baby);
    Chaser& other = isMother ? static_cast<Chaser&>(*baby) : static_cast<Chaser&>(*mother);
    ASSERT_TRUE(other.navComponent && other.navComponent->warp({20, 3.2f, -11}));  // upstairs in the bathroom, out of the way
    inTheHallBefore(enemy, 5.5f);
    play(0.3f);
    ASSERT_TRUE(enemy.seePlayer);
    play(6, false);
    EXPECT_TRUE(enemy.attackingPlayer);
    ASSERT_GT(health->differentHealtNumbers, 0);
    EXPECT_LE(health->health, 100 - 2 * health->differentHealtNumbers + 0.1f) << "at least two blows";
}

INSTANTIATE_TEST_SUITE_P(BothEnemies, ChaserCaughtTest, ::testing::Values("Mother", "Baby"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

// Hunting him behind the closed study door, the mother beats it down within her memory.
TEST_F(ChasersOnTheLevelTest, ChasingHimBehindAClosedDoorTheMotherSmashesIt) {
    eb::SceneObject& studyDoor = door("StudyDoor");
    auto* leaf = studyDoor.get<OpenCloseDoor>();
    ASSERT_NE(leaf, nullptr);
    ASSERT_EQ(studyDoor.tag, "doorRclosed");
    standAt({20, 0.05f, -3.5f}, 0);  // in the hall, before the closed study door
    mother->seePlayer = true;        // as her eyes had just seen him, before he stepped out
    bool smashed = false;
    for (int second = 0; second < 9 && !smashed; ++second) {
        play(1);
        smashed = leaf->doorDead;
    }
    EXPECT_TRUE(smashed) << "door health " << leaf->doorHealth;
    EXPECT_EQ(studyDoor.tag, "Untagged");
}

}  // namespace
}  // namespace game
