#include <gtest/gtest.h>

#include "engine/testing/TestWorld.h"

namespace eb {
namespace {

struct Late : WorldSystem {
    using WorldSystem::WorldSystem;
    int frames = 0;
    void afterFrame(float) override { ++frames; }
};

// Makes another system from inside its own hook, as a component's first use does.
struct Maker : WorldSystem {
    using WorldSystem::WorldSystem;
    void afterInput() override {
        for (int i = 0; i < 8; ++i) world_.system<Late>();
    }
};

TEST(WorldSystemTest, SystemMadeDuringAHookJoinsSafely) {
    TestWorld t;
    t.world.system<Maker>();
    t.step(3);
    ASSERT_NE(t.world.findSystem<Late>(), nullptr);
    EXPECT_EQ(t.world.findSystem<Late>()->frames, 3) << "made once, run from the frame it was made in";
    EXPECT_EQ(&t.world.system<Late>(), t.world.findSystem<Late>());
}

}  // namespace
}  // namespace eb
