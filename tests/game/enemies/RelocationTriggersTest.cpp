/*
 * Checks the four areas that move an enemy to a fixed spot when the player enters: areas 1 and 4
 * move baby, areas 2 and 3 move mom. An area that fires marks itself spent and re-arms the other
 * three, so the fixture wires each area to its enemy and to the rest. Calling triggerEnter
 * directly needs no physics and lets positions be compared exactly. One test walks the player in
 * through the physics instead, and the last checks that a navigation agent carries on from the new
 * spot.
 */
#include <gtest/gtest.h>

#include "engine/navigation/NavAgent.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Collider.h"
#include "engine/testing/TestStaticBox.h"
#include "engine/testing/TestWorld.h"
#include "game/enemies/AIfollow.h"
#include "game/enemies/AIfollow2.h"
#include "game/enemies/TriggerArea1.h"
#include "game/enemies/TriggerArea2.h"
#include "game/enemies/TriggerArea3.h"
#include "game/enemies/TriggerArea4.h"

namespace game {
namespace {

class RelocationTriggersTest : public ::testing::Test {
protected:
    RelocationTriggersTest() {
        a1 = &area<TriggerArea1>("TriggerArea1");
        a2 = &area<TriggerArea2>("TriggerArea2");
        a3 = &area<TriggerArea3>("TriggerArea3");
        a4 = &area<TriggerArea4>("TriggerArea4");
        a1->baby = a4->baby = &baby->object();
        a2->mom = a3->mom = &mom->object();
        // Index 0 holds area 1 and so on. Each area gets the other three and not itself, because
        // those are the ones it re-arms.
        eb::SceneObject* o[] = {&a1->object(), &a2->object(), &a3->object(), &a4->object()};
        a1->trigger2 = o[1], a1->trigger3 = o[2], a1->trigger4 = o[3];
        a2->trigger1 = o[0], a2->trigger3 = o[2], a2->trigger4 = o[3];
        a3->trigger1 = o[0], a3->trigger2 = o[1], a3->trigger4 = o[3];
        a4->trigger1 = o[0], a4->trigger2 = o[1], a4->trigger3 = o[2];
        baby->object().transform.setPosition(kBabyHome);
        mom->object().transform.setPosition(kMomHome);
        t.step();
    }

    template <class T>
    T& area(const char* name) {
        auto& o = t.world.create(name);
        o.add<eb::Collider>().makeBox({4, 3, 4}).makeTrigger();
        return o.add<T>();
    }
    // The controllers' own logic stays off: only seePlayer matters here.
    template <class T>
    T& enemy(const char* name) {
        T& controller = t.world.create(name).add<T>();
        controller.setEnabled(false);
        return controller;
    }
    eb::Collider& body(const char* tag) {
        auto& o = t.world.create(std::string("Body ") + tag);
        o.tag = tag;
        return o.add<eb::Collider>().makeCapsule(0.4f, 1.8f);
    }
    // Index n stands for area n + 1, and true means that area has fired and ignores the player
    // until another one fires.
    std::array<bool, 4> spent() const {
        return {a1->trigger1Active, a2->trigger2Active, a3->trigger3Active, a4->trigger4Active};
    }
    glm::vec3 at(const Chaser& c) const { return c.object().transform.position(); }

    static constexpr glm::vec3 kBabyHome{1, 0, 2}, kMomHome{-3, 0, 5};
    // Declared before the members below because their initialisers create objects in this world,
    // and members are initialised in declaration order.
    eb::TestWorld t;
    AIfollow2* baby = &enemy<AIfollow2>("Baby");
    AIfollow* mom = &enemy<AIfollow>("Mom");
    eb::Collider& player = body("Player");
    TriggerArea1* a1 = nullptr;
    TriggerArea2* a2 = nullptr;
    TriggerArea3* a3 = nullptr;
    TriggerArea4* a4 = nullptr;
};

TEST_F(RelocationTriggersTest, EachAreaPutsItsEnemyAtItsSpotAndReArmsTheOthers) {
    const struct {
        RelocationTrigger* area;
        Chaser* enemy;
        glm::vec3 spot;
        std::array<bool, 4> spentAfter;
    } cases[] = {
        {a1, baby, {-26.63163f, -0.4069293f, -68.76413f}, {true, false, false, false}},
        {a2, mom, {35.6989f, -0.2653347f, -53.93346f}, {false, true, false, false}},
        {a3, mom, {59.94579f, -0.2653347f, 52.75196f}, {false, false, true, false}},
        {a4, baby, {-31.43975f, -0.2653347f, 48.91521f}, {false, false, false, true}},
    };
    // The cases share one fixture, so each also proves that the flag from the case before was
    // cleared: area 2 turns true, false, false, false into false, true, false, false.
    for (const auto& c : cases) {
        c.enemy->object().transform.setPosition({0, 0, 0});
        c.area->triggerEnter(player);
        EXPECT_EQ(at(*c.enemy), c.spot) << c.area->object().name;
        EXPECT_TRUE(c.enemy->object().activeSelf()) << c.area->object().name;
        EXPECT_EQ(spent(), c.spentAfter) << c.area->object().name;
    }
}

TEST_F(RelocationTriggersTest, TheLastFiredAreaDoesNothingOnReEntryUntilAnotherFires) {
    a1->triggerEnter(player);
    baby->object().transform.setPosition(kBabyHome);  // it walks off on its patrol
    a1->triggerEnter(player);
    EXPECT_EQ(at(*baby), kBabyHome) << "spent";

    a3->triggerEnter(player);  // the mother's area arms the baby's again
    EXPECT_FALSE(a1->trigger1Active);
    a1->triggerEnter(player);
    EXPECT_EQ(at(*baby), TriggerArea1::kSpot);
}

TEST_F(RelocationTriggersTest, AnEnemyThatSeesThePlayerStaysButTheAreaIsStillSpent) {
    // Set by hand to show that the flags are cleared even when the enemy isn't moved. Area 2 can
    // fire further down only because area 1 cleared its flag.
    a2->trigger2Active = a3->trigger3Active = a4->trigger4Active = true;
    baby->seePlayer = true;
    baby->object().setActive(false);  // even hidden, it is shown again where it was
    a1->triggerEnter(player);
    EXPECT_EQ(at(*baby), kBabyHome);
    EXPECT_TRUE(baby->object().activeSelf());
    EXPECT_EQ(spent(), (std::array<bool, 4>{true, false, false, false}));

    mom->seePlayer = true;
    a2->triggerEnter(player);
    EXPECT_EQ(at(*mom), kMomHome);
    EXPECT_EQ(spent(), (std::array<bool, 4>{false, true, false, false}));
}

TEST_F(RelocationTriggersTest, BodiesNotTaggedPlayerNeverFire) {
    // The lower-case "player" shows that the tag must match "Player" in case too.
    for (const char* tag : {"Untagged", "babyBite", "momRivHand", "player", "Terrain"}) {
        eb::Collider& other = body(tag);
        // The list type is spelled out because the four pointers have different types and must
        // convert to their common base.
        for (RelocationTrigger* area : std::initializer_list<RelocationTrigger*>{a1, a2, a3, a4}) area->triggerEnter(other);
        EXPECT_EQ(at(*baby), kBabyHome) << tag;
        EXPECT_EQ(at(*mom), kMomHome) << tag;
        EXPECT_EQ(spent(), (std::array<bool, 4>{false, false, false, false})) << tag;
    }
}

TEST_F(RelocationTriggersTest, WalkingInFiresThroughThePhysics) {
    t.world.time.fixedDeltaTime = 1.0f / 60.0f;
    a1->object().transform.setPosition({0, 1, 6});
    player.object().transform.setPosition({0, 1, 0});
    t.step();
    // The player moves 0.1 a frame and reaches the area's centre, z 6, at frame 60. If nothing
    // fires, the limit of 100 ends the loop at z 9.9 and the expectation fails.
    for (int frame = 0; frame < 100 && !a1->trigger1Active; ++frame) {
        player.object().transform.setPosition({0, 1, static_cast<float>(frame) * 0.1f});
        t.step();
    }
    EXPECT_TRUE(a1->trigger1Active);
    EXPECT_EQ(at(*baby), TriggerArea1::kSpot);
}

TEST_F(RelocationTriggersTest, ThePutEnemyWalksOnFromItsNewSpot) {
    // A floor under the house's relocation spots, its top at the spot's height.
    auto& floor = t.world.create("Floor").add<eb::TestStaticBox>();
    floor.transform().setPosition({0, TriggerArea1::kSpot.y - 0.1f, -30});
    // The floor spans x -40 to 40 and z -75 to 15, which covers the start at 0, 0, the spot and
    // the goal 6 units further along x.
    floor.size = {80, 0.2f, 90};
    baby->object().transform.setPosition({0, TriggerArea1::kSpot.y, 0});
    auto& agent = baby->object().add<eb::NavAgent>();
    agent.speed = 3;
    t.step(5);
    ASSERT_TRUE(agent.isOnMesh());

    a1->triggerEnter(player);
    t.step(5);
    const glm::vec3 placed = at(*baby);
    EXPECT_NEAR(placed.x, TriggerArea1::kSpot.x, 0.05f);
    EXPECT_NEAR(placed.z, TriggerArea1::kSpot.z, 0.05f);
    EXPECT_TRUE(agent.isOnMesh());
    ASSERT_TRUE(agent.setDestination(TriggerArea1::kSpot + glm::vec3(6, 0, 0)));
    // At speed 3, four seconds allow 12 units for a walk of 6, which leaves time to speed up and
    // settle.
    t.stepSeconds(4);
    EXPECT_NEAR(at(*baby).x, TriggerArea1::kSpot.x + 6, 0.3f) << "it walks on from where it was put";
    EXPECT_NEAR(at(*baby).z, TriggerArea1::kSpot.z, 0.3f);
}

}  // namespace
}  // namespace game
