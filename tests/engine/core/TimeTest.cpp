#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/testing/TestWorld.h"

namespace eb {
namespace {

using test::Probe;

TEST(TimeTest, PhysicsStepsFollowScaledTime) {
    struct Case {
        float timeScale;
        int frames;
        int expectedSteps;
    };
    // 1/50 s frames and 1/50 s steps: one step a frame at full speed.
    const Case cases[] = {{1.0f, 100, 100}, {0.1f, 100, 10}, {0.0f, 100, 0}, {0.5f, 10, 5}};
    for (const Case& c : cases) {
        TestWorld t({.frameTime = 0.02f});
        t.world.time.fixedDeltaTime = 0.02f;
        std::vector<std::string> events;
        auto& probe = t.world.create("A").add<Probe>(events, "a");
        t.world.time.timeScale = c.timeScale;
        t.step(c.frames);
        EXPECT_EQ(probe.count("physics"), c.expectedSteps) << "time scale " << c.timeScale;
        EXPECT_EQ(probe.frames(), c.frames) << "frames run whatever the time scale";
    }
}

TEST(TimeTest, TimeScaleZeroStopsScaledTimeOnly) {
    TestWorld t({.frameTime = 0.1f});
    t.step(2);
    t.world.time.timeScale = 0;
    const double before = t.world.time.time;
    t.step(5);
    EXPECT_EQ(t.world.time.deltaTime, 0.0f);
    EXPECT_EQ(t.world.time.time, before);
    EXPECT_NEAR(t.world.time.unscaledTime, 0.7, 1e-6);
    EXPECT_FLOAT_EQ(t.world.time.unscaledDeltaTime, 0.1f);
    EXPECT_EQ(t.world.time.frameCount, 7);
}

TEST(TimeTest, PhysicsCallbacksSeeTheFixedStep) {
    struct Reader : Behaviour {
        float seen = -1;
        void physicsStep() override { seen = world().time.deltaTime; }
    };
    TestWorld t({.frameTime = 0.05f});
    t.world.time.fixedDeltaTime = 0.01f;
    auto& reader = t.world.create("A").add<Reader>();
    t.step();
    EXPECT_FLOAT_EQ(reader.seen, 0.01f);
    EXPECT_FLOAT_EQ(t.world.time.deltaTime, 0.05f);
}

// Counts calls of a repeating invocation and when they happened.
struct Repeater : Behaviour {
    float firstDelay = 0, period = 0;
    std::vector<double> calls;
    void sceneStart() override {
        repeat(firstDelay, period, [this] { calls.push_back(world().time.time); });
    }
};

TEST(TimeTest, RepeatFirstAfterItsDelayThenEveryPeriod) {
    TestWorld t({.frameTime = 0.1f});
    auto& r = t.world.create("A").add<Repeater>();
    r.firstDelay = 0.5f;
    r.period = 0.3f;
    t.step(4);  // scene start at 0.1 s: first call due at 0.6 s
    EXPECT_TRUE(r.calls.empty());
    t.step(2);
    ASSERT_EQ(r.calls.size(), 1u);
    EXPECT_NEAR(r.calls[0], 0.6, 1e-6);
    t.step(6);  // 1.2 s: calls at 0.9 and 1.2
    EXPECT_EQ(r.calls.size(), 3u);

    t.world.time.timeScale = 0;  // scaled time stops, so do the calls
    t.step(10);
    EXPECT_EQ(r.calls.size(), 3u);
}

TEST(TimeTest, RepeatWithNoPeriodCallsOnceAndCancelStops) {
    TestWorld t({.frameTime = 0.1f});
    auto& once = t.world.create("A").add<Repeater>();
    once.firstDelay = 0.2f;
    auto& cancelled = t.world.create("B").add<Repeater>();
    cancelled.period = 0.1f;
    t.step(2);
    cancelled.cancelRepeats();
    const auto callsBefore = cancelled.calls.size();
    t.step(10);
    EXPECT_EQ(once.calls.size(), 1u);
    EXPECT_EQ(cancelled.calls.size(), callsBefore);
}

TEST(TimeTest, APeriodThatCannotAdvanceIsRefusedWithOneError) {
    TestWorld t({.frameTime = 0.1f});
    auto& tiny = t.world.create("Tiny").add<Repeater>();
    tiny.period = 1e-20f;
    t.step(3);  // ends: the frame is not held up for ever
    EXPECT_TRUE(tiny.calls.empty());
    EXPECT_EQ(t.world.log.count(LogLevel::Error), 1);
    EXPECT_TRUE(t.logged("repeating call on 'Tiny': period"));
}

TEST(TimeTest, ATooShortPeriodIsCappedPerFrameWithOneError) {
    TestWorld t({.frameTime = 0.1f});
    auto& fast = t.world.create("Fast").add<Repeater>();
    fast.period = 1e-6f;  // 100,000 calls a frame asked for
    t.step(4);
    // The start frame's few calls, then the cap in each of the three frames after it.
    EXPECT_GE(fast.calls.size(), 3u * World::kMaxRepeatCallsPerFrame);
    EXPECT_LE(fast.calls.size(), 3u * World::kMaxRepeatCallsPerFrame + 10);
    EXPECT_EQ(t.logCount("asks for more than"), 1);
    EXPECT_TRUE(t.logged("repeating call on 'Fast'"));
}

}  // namespace
}  // namespace eb
