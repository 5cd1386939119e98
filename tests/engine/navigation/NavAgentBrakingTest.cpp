// Braking to stand at the stopping distance counts the frames left; with a tiny acceleration or
// frame time they are more than a float can count one by one. Each such frame still ends, and
// the agent keeps to its acceleration.

#include <cmath>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/navigation/NavAgent.h"
#include "engine/navigation/Navigation.h"
#include "engine/scene/EngineComponents.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneLoader.h"
#include "engine/testing/TestWorld.h"

namespace eb {
namespace {

constexpr const char* kLevel = R"({"objects": [
  {"name": "Floor", "position": [0, -0.1, 0], "scale": [20, 0.2, 20], "components": [{"type": "Collider"}]},
  {"name": "Walker", "position": [-8, 0, 0], "components": [{"type": "NavAgent", "speed": 3.5}]}
]})";

TEST(NavAgentBrakingTest, TinyAccelerationsAndFrameTimesEndEveryFrame) {
    registerEngineComponents();
    struct Case {
        float acceleration;
        float frameTime;
    };
    const Case cases[] = {{1e-12f, 1.0f / 60}, {1e-30f, 1.0f / 60}, {8, 1e-7f}, {8, 1e-5f}, {1e-12f, 1e-7f}};
    for (const Case& c : cases) {
        TestWorld t({.frameTime = c.frameTime});
        ASSERT_TRUE(SceneLoader::build(t.world, SceneFile::parse(kLevel, "Braking.json", ".")).ok());
        NavAgent* a = t.world.find("Walker")->get<NavAgent>();
        ASSERT_NE(a, nullptr);
        a->acceleration = c.acceleration;
        a->setDestination({8, 0, 0});
        t.step(3);  // plans, then walks two frames
        const glm::vec3 p = a->transform().position();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.z)) << c.acceleration << " " << c.frameTime;
        EXPECT_LE(glm::length(a->velocity()), c.acceleration * 3 * c.frameTime * 1.01f + 1e-6f)
            << "keeps to its acceleration: " << c.acceleration << " " << c.frameTime;
        EXPECT_TRUE(a->hasPath()) << c.acceleration << " " << c.frameTime;
    }
}

}  // namespace
}  // namespace eb
