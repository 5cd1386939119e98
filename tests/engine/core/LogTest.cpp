// Faults that repeat every frame are said once per cause, again after the cause is mended or
// a scene unloads.

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include "engine/testing/TestWorld.h"

TEST(LogTest, OncePerCauseUntilForgottenOrTheSceneUnloads) {
    eb::TestWorld t;
    t.world.scenes.add("Room", [](eb::World&) {});
    eb::Log& log = t.world.log;
    for (int i = 0; i < 5; ++i) {
        log.once(eb::LogLevel::Error, "Lamp:flicker", "Lamp on 'Hall/Lamp': flicker period 0");
        log.once(eb::LogLevel::Warning, "Door:stuck", "Door on 'Hall/Door': stuck");
    }
    EXPECT_EQ(log.count("flicker period 0"), 1);
    EXPECT_EQ(log.count("stuck"), 1);
    log.forget("Lamp:flicker");
    EXPECT_TRUE(log.once(eb::LogLevel::Error, "Lamp:flicker", "Lamp on 'Hall/Lamp': flicker period 0"));
    t.world.scenes.loadNow("Room");
    EXPECT_TRUE(log.once(eb::LogLevel::Warning, "Door:stuck", "Door on 'Hall/Door': stuck"));
    EXPECT_EQ(log.count("stuck"), 2);
}
