/*
 * Walks tagged bodies through a trigger box by setting their position frame by frame, and watches
 * whether the hidden sign comes up. The fixture builds the sign and the area and steps once, so
 * both are in the running world before a test adds a walker. A body tagged Player raises the sign
 * a single time and the area removes itself; the other tags tried, or an inactive area, leave the
 * sign hidden.
 */
#include "game/player/ShouldHaveAMapTrigger.h"

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/testing/TestWorld.h"
#include "game/menus/TextInactivate.h"

namespace game {
namespace {

class ShouldHaveAMapTriggerTest : public ::testing::Test {
protected:
    ShouldHaveAMapTriggerTest() {
        t.world.time.fixedDeltaTime = 1.0f / 60.0f;
        sign.setActive(false);
        sign.add<TextInactivate>();
        area.transform.setPosition({0, 1, 5});
        // The box is 2 deep around z = 5, so it reaches from z = 4 to 6, across the walkers' path
        // along x = 0.
        area.add<eb::Collider>().makeBox({4, 3, 2}).makeTrigger();
        area.add<ShouldHaveAMapTrigger>().text = &sign;
        t.step();
    }

    eb::Collider& body(const char* name, const char* tag) {
        auto& o = t.world.create(name);
        o.tag = tag;
        return o.add<eb::Collider>().makeCapsule(0.4f, 1.8f);
    }
    // Carries the body through the area, a step a frame.
    void walkThrough(eb::Collider& walker) {
        for (int frame = 0; frame <= 100; ++frame) {
            walker.object().transform.setPosition({0, 1, static_cast<float>(frame) * 0.1f});
            t.step();
        }
    }

    eb::TestWorld t;
    eb::SceneObject& sign = t.world.create("NoMapSign");
    eb::SceneObject& area = t.world.create("ShouldHaveAMapTrigger");
    // The handle turns false once the area is gone, when the plain reference could no longer be
    // read.
    eb::Handle<eb::SceneObject> trigger{&area};
};

TEST_F(ShouldHaveAMapTriggerTest, ThePlayerWalkingInBringsTheSignUpOnceAndTheAreaGoes) {
    eb::Collider& player = body("Player", "Player");
    player.object().transform.setPosition({0, 1, 0});
    t.step();
    bool shown = false;
    for (int frame = 0; frame <= 60 && !shown; ++frame) {
        player.object().transform.setPosition({0, 1, static_cast<float>(frame) * 0.1f});
        t.step();
        shown = sign.activeSelf();
    }
    ASSERT_TRUE(shown);
    EXPECT_TRUE(sign.get<TextInactivate>()->travelDown);
    EXPECT_FALSE(trigger) << "the area removed itself";

    t.stepSeconds(TextInactivate::kShowSeconds + 0.5f);
    EXPECT_FALSE(sign.activeSelf()) << "the sign slid away and hid itself";
    walkThrough(player);  // back and through again
    EXPECT_FALSE(sign.activeSelf()) << "once only";
}

TEST_F(ShouldHaveAMapTriggerTest, OtherBodiesAndATakenMapBringNoSign) {
    // The lower-case "player" checks that the tag is compared with its case.
    for (const char* tag : {"Untagged", "babyBite", "player"}) {
        walkThrough(body("Other", tag));
        EXPECT_FALSE(sign.activeSelf()) << tag;
        EXPECT_TRUE(trigger) << tag;
    }
    area.setActive(false);  // what taking the map does
    walkThrough(body("Player", "Player"));
    EXPECT_FALSE(sign.activeSelf());
}

}  // namespace
}  // namespace game
