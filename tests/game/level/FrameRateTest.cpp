// The game runs on scaled frame time: the same input at 30 and at 60 frames a second walks as
// far, drains and regrows as much health and lets the ghost run as far, give or take what one
// 30 fps frame holds at the rate in question.
#include <functional>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/testing/TestScenes.h"
#include "engine/testing/TestWorld.h"
#include "game/GameComponents.h"
#include "game/level/BetweenScenesValues.h"
#include "game/level/PlayerHealth.h"

namespace game {
namespace {

constexpr float kSlowFrame = 1.0f / 30.0f;

float flatDistance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// One run of a test level at the given frame time, physics stepped at 1/60 s in both.
class LevelRun {
public:
    LevelRun(const char* scene, float frameTime) : t_(eb::TestWorldOptions{.frameTime = frameTime}) {
        t_.world.time.fixedDeltaTime = 1.0f / 60.0f;
        registerGameComponents();
        const eb::SceneBuild built = eb::loadScene(t_.world, scene);
        EXPECT_TRUE(built.ok()) << eb::faultsText(built);
    }
    eb::TestWorld& t() { return t_; }
    eb::SceneObject& find(const char* name) {
        eb::SceneObject* o = t_.world.find(name);
        EXPECT_TRUE(o) << name;
        return *o;
    }
    float health() { return find("Player").get<PlayerHealth>()->health; }

private:
    eb::TestWorld t_;
};

struct Case {
    const char* what;
    const char* scene;
    float ratePerSecond;  // of what is measured (hard), so one slow frame's worth is rate / 30
    std::function<float(LevelRun&)> play;  // the input, then the measure
};

// On hard, as the Velmora level's own tests play it.
struct HardDifficulty {
    HardDifficulty() { BetweenScenesValues::difficultyHard = true; }
    ~HardDifficulty() { BetweenScenesValues::difficultyHard = false; }
};

TEST(FrameRateTest, ThirtyAndSixtyFramesASecondPlayTheSameGame) {
    HardDifficulty hard;
    const Case cases[] = {
        {"metres walked with the pad held forward", "test/PlayerTest", 6,
         [](LevelRun& r) {
             const glm::vec2 knob{172.8f + 105.6f, 140.4f + 105.6f};  // at rest, on 1920 x 1080
             r.t().step();
             const glm::vec3 start = r.find("Player").transform.position();
             r.t().press(1, knob, 1);
             r.t().step();
             r.t().moveTo(1, knob + glm::vec2(0, 200));
             r.t().stepSeconds(3);
             return flatDistance(r.find("Player").transform.position(), start);
         }},
        {"health drained while staring at her", "test/VelmoraTest", 35,
         [](LevelRun& r) {
             r.find("Player").transform.setEulerAngles({0, 15, 0});  // she is in view
             r.t().step();
             const float before = r.health();
             r.t().stepSeconds(1.5f);
             return before - r.health();
         }},
        {"health grown back after the wait", "test/VelmoraTest", 4,
         [](LevelRun& r) {
             r.find("Player").transform.setEulerAngles({0, 15, 0});
             r.t().stepSeconds(1);
             r.find("Velmora").setActive(false);  // gone: only the health's own timers run
             r.t().step();
             const float hurt = r.health();
             r.t().stepSeconds(5);  // the 3 s wait, then 2 s of regrowth
             return r.health() - hurt;
         }},
        {"metres she runs after him once he looks away", "test/VelmoraTest", 6,
         [](LevelRun& r) {
             r.find("Player").transform.setEulerAngles({0, 15, 0});
             r.t().stepSeconds(0.5f);
             r.find("Player").transform.setEulerAngles({0, 180, 0});
             r.t().step();
             const glm::vec3 jumped = r.find("Velmora").transform.position();
             r.t().stepSeconds(2);
             return flatDistance(r.find("Velmora").transform.position(), jumped);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelRun slow(c.scene, kSlowFrame), fast(c.scene, 1.0f / 60.0f);
        const float atThirty = c.play(slow), atSixty = c.play(fast);
        EXPECT_GT(atSixty, 0.5f * c.ratePerSecond) << "the case measures something";
        EXPECT_NEAR(atThirty, atSixty, c.ratePerSecond * kSlowFrame + 1e-3f);  // and float rounding
    }
}

}  // namespace
}  // namespace game
