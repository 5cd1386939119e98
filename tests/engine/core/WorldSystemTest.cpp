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

// Notes its name in a shared list at each after-frame hook.
template <SystemPhase P>
struct Phased : WorldSystem {
    using WorldSystem::WorldSystem;
    std::vector<int>* order = nullptr;
    SystemPhase phase() const override { return P; }
    void afterFrame(float) override {
        if (order) order->push_back(static_cast<int>(P));
    }
};

TEST(WorldSystemTest, SystemsRunInTheirPhaseOrderWhateverTheOrderOfFirstUse) {
    using AudioLike = Phased<SystemPhase::Audio>;
    using AnimationLike = Phased<SystemPhase::Animation>;
    using NavigationLike = Phased<SystemPhase::Navigation>;
    using OtherLike = Phased<SystemPhase::Other>;
    const std::vector<int> expected{static_cast<int>(SystemPhase::Animation), static_cast<int>(SystemPhase::Navigation),
                                    static_cast<int>(SystemPhase::Audio), static_cast<int>(SystemPhase::Other)};
    for (int firstUse = 0; firstUse < 2; ++firstUse) {
        SCOPED_TRACE(firstUse);
        TestWorld t;
        std::vector<int> order;
        if (firstUse == 0) {  // as the app happens to use them
            t.world.system<OtherLike>().order = &order;
            t.world.system<AudioLike>().order = &order;
            t.world.system<NavigationLike>().order = &order;
            t.world.system<AnimationLike>().order = &order;
        } else {  // as a test might
            t.world.system<AnimationLike>().order = &order;
            t.world.system<NavigationLike>().order = &order;
            t.world.system<OtherLike>().order = &order;
            t.world.system<AudioLike>().order = &order;
        }
        t.step();
        EXPECT_EQ(order, expected);
    }
}

// Makes an earlier-phase system from its hook; it runs from the next frame, nobody runs twice.
struct LateMaker : WorldSystem {
    using WorldSystem::WorldSystem;
    int frames = 0;
    void afterFrame(float) override {
        ++frames;
        world_.system<Phased<SystemPhase::Input>>();
    }
};

TEST(WorldSystemTest, ASystemMadeEarlierInTheOrderDuringAHookRunsNoOneTwice) {
    TestWorld t;
    t.world.system<Phased<SystemPhase::Physics>>();
    auto& maker = t.world.system<LateMaker>();
    t.step(2);
    EXPECT_EQ(maker.frames, 2);
}

}  // namespace
}  // namespace eb
