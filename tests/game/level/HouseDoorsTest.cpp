// The level's hinged doors tapped as a player taps them, from either side: the leaf swings to
// the far side of its wall and never shoves the player or turns his view.
#include <string>

#include <glm/geometric.hpp>

#include "HouseLevelFixture.h"
#include "engine/animation/ClipPlayer.h"

namespace game {
namespace {

using test::HouseLevelTest;

class HouseDoorsTest : public HouseLevelTest {
protected:
    // The object that swings: the instance itself, or its child "Door".
    eb::SceneObject& leafOf(const std::string& name) {
        eb::SceneObject& door = find(name);
        for (const eb::Transform* child : door.transform.children())
            if (child->object().name == "Door") return child->object();
        return door;
    }
    // Which side of its wall a point is, in the frame the door hangs in.
    static float side(const eb::SceneObject& leaf, glm::vec3 point) {
        return leaf.transform.parent()->inverseTransformPoint(point).z;
    }
};

TEST_F(HouseDoorsTest, ADoorOpensAwayFromThePlayerWhoTapsItAndNeverMovesHim) {
    struct Case { const char* door; glm::vec3 at; float yaw; };
    const Case cases[] = {
        {"EnterDoor", {-0.9f, -0.25f, -4.0f}, 90},   // from the yard, on the way in
        {"KitchenDoor", {4.0f, 0.05f, -2.75f}, 0},   // from the hall
        {"BedroomDoor", {4.0f, 0.05f, -6.75f}, 0},   // from inside the bedroom
        {"NurseryDoor", {4.0f, 3.25f, -1.25f}, 180},  // from inside the nursery
    };
    eb::SceneObject& player = find("Player");
    for (const Case& c : cases) {
        player.transform.setPosition(c.at);
        player.transform.setEulerAngles({0, c.yaw, 0});
        find("Main Camera").transform.setLocalEulerAngles({0, 0, 0});
        t.step(20);  // settled on the floor
        eb::SceneObject& leaf = leafOf(c.door);
        auto* clips = leaf.get<eb::ClipPlayer>();
        ASSERT_NE(clips, nullptr);
        const glm::vec3 before = player.transform.position();
        const glm::vec3 facing = find("Main Camera").transform.forward();
        t.tap(0, {960, 540});
        t.stepSeconds(1.5f);
        const glm::vec3 tip = leaf.transform.position() + leaf.transform.right() * 0.9f;
        EXPECT_LT(side(leaf, tip) * side(leaf, before), 0) << c.door << ": the leaf swung to the player's side";
        EXPECT_GT(glm::length(tip - before), 0.9f) << c.door;
        EXPECT_LT(glm::length(player.transform.position() - before), 0.005f) << c.door << ": the player was moved";
        EXPECT_GT(glm::dot(find("Main Camera").transform.forward(), facing), 0.9999f) << c.door << ": the view was turned";
    }
}

}  // namespace
}  // namespace game
