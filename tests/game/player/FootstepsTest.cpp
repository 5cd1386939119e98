#include "PlayerLevelFixture.h"

#include "engine/physics/MoverHit.h"

namespace game {
namespace {

using test::PlayerLevelTest;

class FootstepsTest : public PlayerLevelTest {
protected:
    // Calls walk and stopwalk by hand: the pad and the controller stop the loop while at rest.
    void quietControls() {
        rig.movePad->setEnabled(false);
        rig.controller->setEnabled(false);
    }
    void hit(const char* name, const char* tag = "Untagged") {
        auto& o = t.world.create(name);
        o.tag = tag;
        eb::MoverHit h;
        h.object = &o;
        rig.footsteps->moverHit(h);
    }
};

TEST_F(FootstepsTest, LoopFollowsTheFloorFromDirtToWoodToConcrete) {
    // A finger holds the knob pushed forward: the pad calls walk every frame.
    t.press(1, kKnob, 1);
    t.step();
    t.moveTo(1, kKnob + glm::vec2(0, 200));
    std::vector<std::string> heard;
    for (int frame = 0; frame < 60 * 9 && position().z < 27.5f; ++frame) {
        t.step();
        const std::string clip = playingClip();
        if (!clip.empty() && (heard.empty() || heard.back() != clip)) heard.push_back(clip);
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"footstepDirt", "footstepWood", "footstepConcrete"}));
    EXPECT_GT(position().y, 0.5f) << "the capsule climbed the stairs";
    EXPECT_TRUE(headBob().isPlaying("HeadBobAnimation"));
    EXPECT_TRUE(flashlightSway().isPlaying("FlashlightWalk"));

    t.release(1);
    t.step();
    EXPECT_EQ(playingClip(), "");
    EXPECT_TRUE(flashlightSway().isPlaying("FlashlightIdle"));
}

TEST_F(FootstepsTest, NoSurfaceYetPlaysNoLoopButStillSways) {
    quietControls();
    Footsteps& f = *rig.footsteps;
    f.dirtWalk = f.woodWalk = f.concreteWalk = false;
    f.walk();
    EXPECT_EQ(playingClip(), "");
    EXPECT_TRUE(headBob().isPlaying("HeadBobAnimation"));
    EXPECT_TRUE(flashlightSway().isPlaying("FlashlightWalk"));
}

TEST_F(FootstepsTest, SurfaceDetectionByNameAndTag) {
    struct Case {
        const char* name;
        const char* tag;
        bool dirt, wood, concrete;
    };
    const Case cases[] = {
        {"House", "Terrain", false, true, false},  // the name wins over the tag
        {"Ground", "Terrain", true, false, false},
        {"Stair", "Untagged", false, false, true},
        {"Door", "doorRclosed", false, false, true},  // anything else keeps the last surface
    };
    for (const Case& c : cases) {
        hit(c.name, c.tag);
        EXPECT_EQ(rig.footsteps->dirtWalk, c.dirt) << c.name;
        EXPECT_EQ(rig.footsteps->woodWalk, c.wood) << c.name;
        EXPECT_EQ(rig.footsteps->concreteWalk, c.concrete) << c.name;
    }
}

TEST_F(FootstepsTest, ComingBackToASurfaceRestartsItsLoop) {
    quietControls();
    Footsteps& f = *rig.footsteps;
    hit("Stair");
    f.walk();
    t.step(10);
    const float concreteTime = footstepSource().time();
    EXPECT_GT(concreteTime, 0);
    hit("Ground", "Terrain");
    f.walk();
    EXPECT_EQ(playingClip(), "footstepDirt");
    hit("Stair");
    f.walk();
    EXPECT_EQ(playingClip(), "footstepConcrete");
    EXPECT_LT(footstepSource().time(), concreteTime) << "restarted from its beginning";
}

TEST_F(FootstepsTest, StopwalkTwiceIsHarmless) {
    quietControls();
    Footsteps& f = *rig.footsteps;
    hit("House");
    f.walk();
    f.stopwalk();
    f.stopwalk();
    EXPECT_EQ(playingClip(), "");
    EXPECT_FALSE(f.walkingWood);
    EXPECT_TRUE(flashlightSway().isPlaying("FlashlightIdle"));
    f.walk();
    EXPECT_EQ(playingClip(), "footstepWood") << "walking again starts the loop again";
}

}  // namespace
}  // namespace game
