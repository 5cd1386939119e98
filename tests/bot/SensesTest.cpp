// The newcomer's senses on the real level: a book is known once it has been on the screen with
// nothing between, a quarter of a second after, and never while a wall stands between.
#include <functional>

#include <gtest/gtest.h>

#include "bot/Senses.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "app/SceneSetup.h"

namespace bot {
namespace {

// The level as the app loads it.
class SensesTest : public ::testing::Test {
protected:
    void SetUp() override {
        app::registerSceneFiles(world);
        world.time.fixedFrameTime = 1.0f / 60.0f;
        ASSERT_TRUE(world.scenes.has("Scene"));
        world.scenes.loadNow("Scene");
        world.step();
        ASSERT_NE(world.find("Player"), nullptr) << "the level was not built";
    }

    eb::SceneObject& find(const std::string& name) {
        eb::SceneObject* o = world.find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }

    // The player stands at `feet`, facing along -z (south), and looks for `seconds`.
    void lookFrom(Senses& senses, glm::vec3 feet, float seconds, const std::function<void()>& eachFrame = [] {}) {
        eb::SceneObject& player = find("Player");
        player.transform.setPosition(feet + glm::vec3(0, 1, 0));
        player.transform.setEulerAngles({0, 180, 0});
        for (float s = 0; s < seconds; s += world.time.fixedFrameTime) {
            senses.perceive(find("Main Camera"), true);
            eachFrame();
            world.step();
        }
    }

    eb::World world;
};

TEST_F(SensesTest, ABookBehindAWallIsNotKnownAndOneInSightIsKnownAQuarterOfASecondAfterItShowed) {
    eb::SceneObject& book = find("Book1");  // on the bedroom's floor, south of the hall
    const glm::vec3 at = book.transform.position();
    Senses senses(world);

    // From the hall, facing it through the hall's south wall, 8 m away.
    lookFrom(senses, {at.x, 0, -4}, 2);
    EXPECT_FALSE(senses.knows(book)) << "seen through the wall";
    EXPECT_TRUE(senses.items("book").empty());

    // In the bedroom, 4 m from it with nothing between: known, but only a quarter of a second
    // after it first showed on the screen.
    const eb::Collider* cover = book.getInChildren<eb::Collider>();
    ASSERT_NE(cover, nullptr);
    const glm::vec3 middle = cover->transform().transformPoint(cover->centre);
    eb::SceneObject& eye = find("Main Camera");
    const eb::Camera& camera = *eye.get<eb::Camera>();
    double firstShown = -1, firstKnown = -1;
    lookFrom(senses, {at.x, 0, at.z + 4}, 1, [&] {
        const glm::vec3 s = camera.worldToScreenPoint(middle);
        const auto hit = world.system<eb::PhysicsWorld>().linecast(eye.transform.position(), middle);
        const bool onScreen = s.z > 0 && s.x >= 0 && s.y >= 0 && s.x <= static_cast<float>(world.screen.width) && s.y <= static_cast<float>(world.screen.height);
        const bool shown = onScreen && hit && hit->collider == cover;
        if (shown && firstShown < 0) firstShown = world.time.time;
        if (senses.knows(book) && firstKnown < 0) firstKnown = world.time.time;
    });
    ASSERT_GE(firstShown, 0) << "the book never showed: the test's place is wrong";
    ASSERT_GE(firstKnown, 0) << "in plain sight 4 m ahead, and not known";
    EXPECT_NEAR(firstKnown - firstShown, Senses::kReaction, 0.05) << "known that long after it showed";
    ASSERT_EQ(senses.items("book").size(), 1u);
    EXPECT_EQ(senses.items("book")[0], &book);
}

}  // namespace
}  // namespace bot
