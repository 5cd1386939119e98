// The level played through its own wiring: what the player walks into and taps reaches the
// behaviours the scene file gave the objects.
#include <glm/geometric.hpp>

#include "HouseLevelFixture.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/ads/OfferButtons.h"
#include "game/level/EscapeEnding.h"
#include "game/level/PlayerHealth.h"
#include "game/level/openCloseGarderob.h"
#include "game/player/CountBooks.h"

namespace game {
namespace {

using test::HouseLevelTest;

class HouseLevelPlayTest : public HouseLevelTest {
protected:
    // The player put somewhere, facing along yaw, looking ahead (or down by pitch degrees).
    void standAt(glm::vec3 at, float yaw, float pitch = 0) {
        eb::SceneObject& player = find("Player");
        player.transform.setPosition(at);
        player.transform.setEulerAngles({0, yaw, 0});
        find("Main Camera").transform.setLocalEulerAngles({pitch, 0, 0});
        t.step(3);
    }
    void tapTheMiddle() { t.tap(0, {960, 540}); }
};

TEST_F(HouseLevelPlayTest, TheCellarSendsTheBabyToHerSpotInTheYard) {
    standAt({10, -2.95f, -14}, 0);  // in the cellar, inside the first relocation area
    const glm::vec3 baby = find("Baby").transform.position();
    EXPECT_LT(glm::length(baby - glm::vec3{-26.63163f, -0.4069293f, -68.76413f}), 1.0f)
        << "at " << baby.x << ", " << baby.y << ", " << baby.z;
}

TEST_F(HouseLevelPlayTest, TheWashingMachineShowsTheHeadInItsHatch) {
    standAt({14.5f, 0.05f, -13.5f}, 180);
    auto* hatch = find("Lucka").get<eb::MeshRenderer>();
    ASSERT_NE(hatch, nullptr);
    EXPECT_EQ(hatch->material.mainTexture, "luckaHead");
}

TEST_F(HouseLevelPlayTest, ATapOpensTheWardrobeInFrontAndPicksUpTheBookAtTheFeet) {
    standAt({1.75f, 0.05f, -13.3f}, 180);  // in the bedroom, before its wardrobe's left leaf
    eb::SceneObject* leaf = nullptr;
    for (const eb::Transform* child : find("BedroomWardrobe").transform.children())
        if (child->object().name == "DoorV") leaf = &child->object();
    ASSERT_NE(leaf, nullptr);
    ASSERT_EQ(leaf->tag, "gardeVdoorClosed");
    tapTheMiddle();
    t.stepSeconds(1.5f);
    EXPECT_TRUE(leaf->get<openCloseGarderob>()->garderobDoorOpen);
    EXPECT_EQ(leaf->tag, "gardeVdoorOpen");

    auto* books = find("BooksCounter").get<CountBooks>();
    ASSERT_NE(books, nullptr);
    standAt({5, 0.05f, -10.6f}, 180, 45);  // over the bedroom's book, looking down at it
    tapTheMiddle();
    t.step(2);
    EXPECT_EQ(books->books, 1);
    EXPECT_EQ(t.world.find("Book1"), nullptr) << "picked up";
}

TEST_F(HouseLevelPlayTest, TakingTheMapLeavesTheTableItLayOn) {
    standAt({6, 0.05f, -1.2f}, 0, 35);  // in the kitchen, before the table, looking down at the map
    ASSERT_NE(t.world.find("FoldedMap"), nullptr);
    tapTheMiddle();
    t.step(2);
    EXPECT_EQ(t.world.find("FoldedMap"), nullptr) << "the map was taken";
    eb::SceneObject* table = t.world.find("MapTable");
    ASSERT_NE(table, nullptr) << "the table went with the map";
    EXPECT_NE(table->get<eb::Collider>(), nullptr);
    EXPECT_TRUE(find("MapButton").activeSelf()) << "the map button comes up";
}

TEST_F(HouseLevelPlayTest, TheExitDoorRefusesThePlayerUntilHeHasTheEightBooks) {
    standAt({22.9f, 0.05f, -4.0f}, 90);  // in the hall, facing the exit door
    eb::SceneObject& exit = find("ExitDoor");
    tapTheMiddle();
    t.step();
    EXPECT_EQ(exit.tag, "ExitDoor");
    EXPECT_NE(t.world.find("ExitDoorSign"), nullptr) << "the sign is shown";

    find("BooksCounter").get<CountBooks>()->books = 8;
    tapTheMiddle();
    t.step();
    EXPECT_EQ(exit.tag, "Untagged") << "the door accepts the player";
}

// Once the game is being lost, eight books must not turn it into a win: not while the second
// chance is on offer with time stopped, not while the fade runs after a decline, and not in
// the frame health reaches zero, before its check has begun the end.
TEST_F(HouseLevelPlayTest, TheExitRefusesThePlayerOnceTheEndOfTheGameHasBegun) {
    enum class Moment { OfferShowing, FadeAfterDecline, HealthJustZero };
    for (const Moment moment : {Moment::OfferShowing, Moment::FadeAfterDecline, Moment::HealthJustZero}) {
        SCOPED_TRACE(static_cast<int>(moment));
        t.world.scenes.loadNow("Scene");  // a fresh level each time
        t.step();
        standAt({22.9f, 0.05f, -4.0f}, 90);
        find("BooksCounter").get<CountBooks>()->books = 8;
        auto* health = find("Player").get<PlayerHealth>();
        ASSERT_NE(health, nullptr);
        health->health = 0;
        if (moment != Moment::HealthJustZero) {
            t.step();
            ASSERT_TRUE(t.world.find("OneMoreChanceMenu")) << "the offer is on screen";
            ASSERT_EQ(t.world.time.timeScale, 0.0f);
        }
        if (moment == Moment::FadeAfterDecline) {
            find("NoThanksButton").get<PressNoThanksButton>()->pressed();
            t.step(3);
            ASSERT_TRUE(health->playerIsDead);
            ASSERT_NEAR(t.world.time.timeScale, 0.1f, 1e-6f) << "the fade runs";
        }
        t.tap(0, {700, 540});  // on the door, beside the offer's video button
        t.step();
        EXPECT_EQ(find("ExitDoor").tag, "ExitDoor") << "the door stays shut";
        EXPECT_FALSE(health->playerWon);
        EXPECT_FALSE(find("Main Camera").get<EscapeEnding>()->escaped);
        EXPECT_EQ(t.world.find("EscapedText"), nullptr) << "no escape line over the game-over text";
        EXPECT_EQ(t.world.find("ExitDoorSign"), nullptr) << "no sign asking for books he has";
    }
}

TEST_F(HouseLevelPlayTest, AWinLatchesTheEndAgainstALaterDeath) {
    standAt({22.9f, 0.05f, -4.0f}, 90);
    find("BooksCounter").get<CountBooks>()->books = 8;
    tapTheMiddle();
    t.step();
    auto* health = find("Player").get<PlayerHealth>();
    ASSERT_TRUE(health->playerWon);
    health->health = 0;
    t.step(3);
    EXPECT_FALSE(t.world.find("OneMoreChanceMenu")) << "no second chance after a win";
    EXPECT_FALSE(health->endOfGameBegun());
}

}  // namespace
}  // namespace game
