// Every place a book or a key may lie in on the real level, the random ones too: it rests on a
// surface (not sunk into the floor), in the open (nothing over it to hide it from the beam) and
// clear of walls and furniture.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/game/level/HouseLevelFixture.h"

namespace game {
namespace {

class PickUpPlacesOnTheLevelTest : public test::HouseLevelTest {};

TEST_F(PickUpPlacesOnTheLevelTest, EveryBookAndKeyPlaceLiesOnASurfaceInTheOpen) {
    std::vector<eb::SceneObject*> places;
    for (const auto& o : t.world.objects())
        if (o->tag == "book" || o->tag == "doorKey") places.push_back(o.get());
    EXPECT_EQ(places.size(), 5u + 9u + 1u + 3u) << "five books and three random ones of three places; a key and a random one";
    auto& physics = t.world.system<eb::PhysicsWorld>();
    for (eb::SceneObject* item : places) {
        const std::string name = item->transform.parent() ? item->transform.parent()->object().name + "/" + item->name : item->name;
        const bool wasShown = item->activeSelf();
        item->setActive(true);
        t.step();
        const auto* own = item->get<eb::Collider>();
        ASSERT_NE(own, nullptr) << name;
        const glm::vec3 at = item->transform.position();
        const eb::QueryOptions past{.ignore = own};
        const auto below = physics.raycast(at + glm::vec3(0, 0.5f, 0), {0, -1, 0}, 2, past);
        ASSERT_TRUE(below.has_value()) << name << " floats over nothing";
        EXPECT_NEAR(below->point.y, at.y, 0.02f) << name << " lies at " << at.y << " on a surface at " << below->point.y;
        EXPECT_FALSE(physics.raycast(at + glm::vec3(0, 0.2f, 0), {0, 1, 0}, 1.5f, past).has_value()) << name << " lies under something";
        for (const eb::Collider* c : physics.overlapSphere(at + glm::vec3(0, 0.12f, 0), 0.1f))
            EXPECT_EQ(c, own) << name << " is inside " << c->object().name;
        item->setActive(wasShown);
    }
}

}  // namespace
}  // namespace game
