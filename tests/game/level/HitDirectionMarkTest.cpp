// A blow on the real level shows where it came from: the mark at the screen's edge towards the
// attacker, and the blow's sound played where the attacker is.
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "HouseLevelFixture.h"
#include "engine/audio/Audio.h"
#include "engine/gui/GuiTexture.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Collider.h"
#include "game/level/PlayerHealth.h"

namespace game {
namespace {

// Blows go in through colliders and frame steps rather than by calls on PlayerHealth, so what is
// checked is the whole chain from touch to mark and sound.
class HitDirectionMarkTest : public test::HouseLevelTest {
protected:
    // A blow as the mother's hand lands one: a moving trigger tagged "momRivHand" beside him.
    void blowFrom(glm::vec3 direction) {
        eb::SceneObject& player = find("Player");
        eb::SceneObject& hand = t.world.create("Blow");
        hand.tag = "momRivHand";
        // At 0.45 out with a box 0.3 wide, the near face stands 0.3 from his middle line when the
        // direction runs along a world axis, as it does at yaw 90.
        hand.transform.setPosition(player.transform.position() + glm::vec3(0, 1.2f, 0) + direction * 0.45f);
        auto& box = hand.add<eb::Collider>();
        box.setTrigger(true);
        box.setMoves(true);
        box.setSize({0.3f, 0.65f, 0.3f});
        t.step(3);
        // Kept before the hand is destroyed, since the test compares it with the place of the
        // sound afterwards.
        blow = hand.transform.position();
        // The hand has to go, or it would still be beside him when the next blow comes from
        // another side.
        t.world.destroy(hand);
    }
    glm::vec3 blow{0};
};

TEST_F(HitDirectionMarkTest, TheMarkComesUpAtTheEdgeTowardsTheAttackerAndTheBlowIsHeardThere) {
    eb::SceneObject& player = find("Player");
    player.transform.setPosition({-6, -0.25f, -4});  // the spawn, facing east
    player.transform.setEulerAngles({0, 90, 0});
    t.step(10);
    auto* mark = find("HitMark").get<eb::GuiTexture>();
    ASSERT_NE(mark, nullptr);
    EXPECT_FALSE(mark->enabled()) << "no mark before a blow";
    auto* health = player.get<PlayerHealth>();

    // Screen positions run from 0 to 1, with x growing to the right and y growing upwards, so
    // "behind" is the bottom edge, y below 0.2.
    struct Case { const char* side; glm::vec3 direction; bool (*where)(glm::vec2); };
    const glm::vec3 right = player.transform.right(), ahead = player.transform.forward();
    const Case cases[] = {
        {"left", -right, [](glm::vec2 p) { return p.x < 0.2f && std::abs(p.y - 0.5f) < 0.1f; }},
        {"right", right, [](glm::vec2 p) { return p.x > 0.8f && std::abs(p.y - 0.5f) < 0.1f; }},
        {"behind", -ahead, [](glm::vec2 p) { return p.y < 0.2f && std::abs(p.x - 0.5f) < 0.1f; }},
    };
    for (const Case& c : cases) {
        const float before = health->health;
        blowFrom(c.direction);
        EXPECT_LT(health->health, before) << c.side << ": the blow did not land";
        const glm::vec3 at = mark->transform().position();
        EXPECT_TRUE(mark->enabled()) << c.side;
        EXPECT_GT(mark->color.w, 0.5f) << c.side;
        EXPECT_TRUE(c.where({at.x, at.y})) << c.side << ": the mark is at " << at.x << ", " << at.y;
        // The clip name alone would also match a sound played at the player, so its position must
        // be within 0.01 of the hand's.
        bool heard = false;
        for (const auto& p : t.world.system<eb::Audio>().playing())
            heard = heard || (p.clip == "hitHand" && glm::length(p.position - blow) < 0.01f);
        EXPECT_TRUE(heard) << c.side << ": the blow's sound where the hand was";
        // Waiting the mark out also keeps the cases apart: a mark left from this blow would pass
        // the next case's enabled check.
        t.stepSeconds(2);
        EXPECT_FALSE(mark->enabled()) << c.side << ": the mark fades and goes";
        // Refilled so that the blows do not add up over the cases.
        health->health = 100;
    }
}

// Body and hand disagree here: the body is 1 ahead of him and the hand 0.3 behind. A mark worked
// out from the hand would land at the bottom edge, so the top edge shows that the body decides.
TEST_F(HitDirectionMarkTest, AHandThatReachesPastTheCameraMarksTheSideOfTheBodyItStrikesFrom) {
    eb::SceneObject& player = find("Player");
    player.transform.setPosition({-6, -0.25f, -4});
    player.transform.setEulerAngles({0, 90, 0});
    t.step(10);
    auto* mark = find("HitMark").get<eb::GuiTexture>();
    ASSERT_NE(mark, nullptr);
    const glm::vec3 ahead = player.transform.forward();
    // The mother a metre ahead; her swipe's hand box has come through to just behind his eyes.
    eb::SceneObject& mother = t.world.create("Walker");
    mother.transform.setPosition(player.transform.position() + ahead * 1.0f);
    mother.add<eb::NavAgent>();
    eb::SceneObject& hand = t.world.create("Hand");
    // Parented first and placed second, because the position given next is in world space: the
    // hand ends up 1.3 behind the mother, not at an offset from her.
    hand.transform.setParent(&mother.transform, false);
    hand.transform.setPosition(player.transform.position() + glm::vec3(0, 1.2f, 0) - ahead * 0.3f);
    hand.tag = "momRivHand";
    auto& box = hand.add<eb::Collider>();
    box.setTrigger(true);
    box.setMoves(true);
    box.setSize({0.3f, 0.65f, 0.3f});
    t.step(3);
    const glm::vec3 at = mark->transform().position();
    EXPECT_TRUE(mark->enabled());
    EXPECT_GT(at.y, 0.8f) << "ahead is the top edge; the mark is at " << at.x << ", " << at.y;
    EXPECT_LT(std::abs(at.x - 0.5f), 0.1f) << "the mark is at " << at.x << ", " << at.y;
}

}  // namespace
}  // namespace game
