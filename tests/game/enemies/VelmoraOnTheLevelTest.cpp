// Velmora on the real level: the house's floors lie above and below the yard's ground, and she
// must keep gliding on that ground, inside the fence, wherever the player goes.
#include <string>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/enemies/NPCMovement.h"
#include "game/level/PlayerHealth.h"
#include "tests/game/level/HouseLevelFixture.h"

namespace game {
namespace {

using test::HouseLevelTest;

constexpr float kYardTop = -0.3f;

class VelmoraOnTheLevelTest : public HouseLevelTest {
protected:
    void SetUp() override {
        HouseLevelTest::SetUp();
        velmora = &find("Velmora");
        npc = velmora->get<NPCMovement>();
        ASSERT_NE(npc, nullptr);
    }
    void standAt(glm::vec3 at, float yaw) {
        eb::SceneObject& player = find("Player");
        player.transform.setPosition(at);
        player.transform.setEulerAngles({0, yaw, 0});
    }
    static bool insideTheFence(glm::vec3 p) { return p.x > -40 && p.x < 68 && p.z > -78 && p.z < 62; }
    // The first thing straight below her, past her own body.
    std::string groundUnder(glm::vec3 p) {
        auto hit = t.world.system<eb::PhysicsWorld>().raycast(p + glm::vec3(0, 1, 0), {0, -1, 0}, 5,
                                                             {.ignore = velmora->get<eb::Collider>()});
        return hit ? hit->object->tag + " at " + std::to_string(hit->point.y) : "nothing";
    }

    eb::SceneObject* velmora = nullptr;
    NPCMovement* npc = nullptr;
};

TEST_F(VelmoraOnTheLevelTest, SheGlidesOnTheYardInsideTheFenceWhereverThePlayerIs) {
    struct Stay { const char* where; glm::vec3 at; float yaw; float seconds; };
    const Stay stays[] = {
        {"the yard, his back to her", {-6, -0.25f, -4}, 90, 3},
        {"the hall", {6, 0.05f, -4}, 90, 40},
        {"the upper corridor", {6, 3.25f, -4}, 90, 40},
        {"the cellar", {10, -2.95f, -14}, 0, 40},
    };
    auto* health = find("Player").get<PlayerHealth>();
    for (const Stay& stay : stays) {
        standAt(stay.at, stay.yaw);
        const int frames = static_cast<int>(stay.seconds * 60);
        int grounded = 0;
        for (int frame = 0; frame < frames; ++frame) {
            health->health = 100;  // the level goes on whatever stares or bites
            t.step();
            const glm::vec3 p = velmora->transform.position();
            ASSERT_TRUE(insideTheFence(p)) << "while he is in " << stay.where << ": at " << p.x << ", " << p.y << ", " << p.z;
            ASSERT_NEAR(p.y, kYardTop, 0.1f) << "while he is in " << stay.where;
            if (npc->isGrounded) ++grounded;
        }
        EXPECT_GT(grounded, frames * 9 / 10) << "on the yard's ground while he is in " << stay.where;
    }
}

TEST_F(VelmoraOnTheLevelTest, EveryTeleportAwayLandsOnTheYardsGround) {
    for (int i = 0; i < 200; ++i) {
        npc->Teleportaway();
        const glm::vec3 p = velmora->transform.position();
        ASSERT_TRUE(insideTheFence(p)) << p.x << ", " << p.z;
        const std::string under = groundUnder(p);
        ASSERT_TRUE(under.starts_with("Terrain")) << "at " << p.x << ", " << p.z << " she met " << under;
    }
}

TEST_F(VelmoraOnTheLevelTest, PressedAgainstTheHouseSheDoesNotSeeThroughItsWall) {
    // Outside the kitchen's west wall, touching it, turned to the player in the kitchen: her
    // near sight lines start at her sides, and neither may start inside the wall.
    standAt({3, 0.05f, -0.5f}, 0);
    t.step(3);
    eb::SceneObject& player = find("Player");
    auto* health = player.get<PlayerHealth>();
    velmora->transform.setPosition({-0.45f, kYardTop, 4.5f});
    velmora->transform.lookAt({3, kYardTop, -0.5f});
    player.transform.lookAt({-0.45f, player.transform.position().y, 4.5f});
    t.step();
    EXPECT_TRUE(npc->isVisible) << "he faces her";
    EXPECT_FALSE(npc->velmoraSeePlayer) << "the wall stands between them";
    EXPECT_EQ(health->health, 100);
}

TEST_F(VelmoraOnTheLevelTest, TheTeleportBehindThePlayerPutsHerOnTheYardBehindHisBack) {
    standAt({-10, -0.25f, -20}, 0);  // in the yard, facing north
    t.step(3);
    const glm::vec3 player = find("Player").transform.position();
    npc->TeleportEnemy();
    const glm::vec3 p = velmora->transform.position();
    EXPECT_NEAR(p.x, player.x, 0.05f);
    EXPECT_NEAR(p.z, player.z - npc->minimumRange, 0.05f);
    EXPECT_NEAR(p.y, kYardTop, 0.01f);
    t.step(30);
    EXPECT_TRUE(npc->isGrounded);
    EXPECT_NEAR(velmora->transform.position().y, kYardTop, 0.1f);
}

}  // namespace
}  // namespace game
