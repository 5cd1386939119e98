/*
 * Checks which footstep is heard, at which frame, and at what pitch and level. Floors reach the
 * component through moverHit, which sets one of three surface flags; walk, called once a frame,
 * lands a step whenever a stride is over, and stopwalk brings silence. Most tests switch the pad
 * and the controller off and make these calls themselves, with stepsDuring running a callback each
 * frame and listing the steps it caused. One test walks the real level, and another leaves the
 * controller on because it sets the tempo.
 */
#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "PlayerLevelFixture.h"

#include "engine/physics/MoverHit.h"

namespace game {
namespace {

using test::PlayerLevelTest;

class FootstepsTest : public PlayerLevelTest {
protected:
    // Calls walk and stopwalk by hand: the pad and the controller stop the steps while at rest.
    void quietControls() {
        rig.movePad->setEnabled(false);
        rig.controller->setEnabled(false);
    }
    // Reports a contact straight to the footsteps without moving the capsule. Each call adds a new
    // object to the world, and only the object's name and tag matter to the callers.
    void hit(const char* name, const char* tag = "Untagged") {
        auto& o = t.world.create(name);
        o.tag = tag;
        eb::MoverHit h;
        h.object = &o;
        rig.footsteps->moverHit(h);
    }
};

TEST_F(FootstepsTest, StepsFollowTheFloorFromDirtToWoodToConcrete) {
    // A finger holds the knob pushed forward: the pad calls walk every frame.
    t.press(1, kKnob, 1);
    t.step();
    t.moveTo(1, kKnob + glm::vec2(0, 200));
    std::vector<std::string> heard;
    // The walk ends at the first concrete step or after nine seconds, so a capsule that gets stuck
    // fails the comparison below instead of looping on.
    for (int frame = 0; frame < 60 * 9 && (heard.empty() || heard.back() != "footstepConcrete"); ++frame) {
        t.step();
        const std::string clip = playingClip();
        // Silence between steps is skipped and a repeat of the last clip is not added, so the list
        // holds changes of floor only. A flicker back to an earlier floor would show as an extra
        // entry.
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

TEST_F(FootstepsTest, NoSurfaceYetPlaysNoStepButStillSways) {
    quietControls();
    Footsteps& f = *rig.footsteps;
    // All three flags are cleared because the capsule may already have touched a floor while the
    // level settled.
    f.dirtWalk = f.woodWalk = f.concreteWalk = false;
    EXPECT_TRUE(stepsDuring(60, [&] { f.walk(); }).empty());
    EXPECT_TRUE(headBob().isPlaying("HeadBobAnimation"));
    EXPECT_TRUE(flashlightSway().isPlaying("FlashlightWalk"));
}

TEST_F(FootstepsTest, SurfaceDetectionByNameAndTag) {
    struct Case {
        const char* name;
        const char* tag;
        bool dirt, wood, concrete;
    };
    // The rows depend on their order: the door matches no rule, so its expected concrete is what
    // the stair before it left behind.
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

TEST_F(FootstepsTest, AnotherFloorTakesTheNextStepWithoutBreakingTheStride) {
    quietControls();
    Footsteps& f = *rig.footsteps;
    hit("Stair");
    auto walking = [&] { f.walk(); };
    // Ten frames are shorter than a stride of 24, so exactly one step fits.
    const std::vector<Step> first = stepsDuring(10, walking);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(surfaceOf(first[0].clip), "footstepConcrete");
    EXPECT_EQ(first[0].frame, 0) << "from a stand the first foot lands at once";
    hit("Ground", "Terrain");
    const std::vector<Step> onDirt = stepsDuring(30, walking);
    ASSERT_EQ(onDirt.size(), 1u);
    EXPECT_EQ(surfaceOf(onDirt[0].clip), "footstepDirt");
    // Frames are counted from the start of each stepsDuring call, hence the 10 already walked. The
    // step is due at 24 - 10 = 14 here and the one after it at 38, beyond this window of 30.
    EXPECT_NEAR(onDirt[0].frame + 10, 24, 1) << "a stride of 0.4 s at tempo 1 from the first step, not a step at the change";
    hit("Stair");
    // Forty frames have passed since the first step, so the next is due at 48, the eighth frame
    // here, and the one after at 72, just outside.
    const std::vector<Step> back = stepsDuring(24, walking);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(surfaceOf(back[0].clip), "footstepConcrete");
}

TEST_F(FootstepsTest, StepsLandOnTheWalksCycleAtEachTempo) {
    // The controller sets the tempo from the pad's band; the pad's own frame is off and walk()
    // is called as it would call it.
    struct Case {
        glm::vec2 pad;
        float tempo;
    };
    const Case cases[] = {{{0, 1.0f}, 1.0f}, {{0, 0.5f}, 0.7f}, {{0, 0.2f}, 0.6f}, {{0.6f, 0.1f}, 0.7f}};
    rig.movePad->setEnabled(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tempo);
        rig.player->transform.setPosition({0, 0.05f, 0});
        hit("Ground", "Terrain");
        rig.movePad->position = c.pad;
        // Three seconds hold at least four steps even at the slowest tempo: 0.4 / 0.6 is about
        // 0.67 s, or 40 frames, which gives steps near 0, 40, 80, 120 and 160.
        const std::vector<Step> steps = stepsDuring(180, [&] { rig.footsteps->walk(); });
        EXPECT_FLOAT_EQ(rig.controller->tempo(), c.tempo);
        ASSERT_GE(steps.size(), 4u);
        EXPECT_LE(steps[0].frame, 1) << "the first foot lands as the walk begins";
        // A higher tempo shortens the stride. Steps can only land on whole frames, so each gap may
        // differ from it by one frame.
        const float stride = Footsteps::kStepSeconds / c.tempo;
        for (std::size_t i = 1; i < steps.size(); ++i)
            EXPECT_NEAR(static_cast<float>(steps[i].frame - steps[i - 1].frame) / 60, stride, 1.0f / 60 + 1e-4f) << "step " << i;
        // Stopping ends the stride too, so the next case begins from a stand and its first step
        // comes at once.
        rig.footsteps->stopwalk();
        t.step();
        EXPECT_EQ(playingClip(), "") << "the step heard stops with the walk";
    }
}

TEST_F(FootstepsTest, EachStepIsATakeOfItsFloorAtItsOwnPitchAndLevel) {
    quietControls();
    Footsteps& f = *rig.footsteps;
    // The controller is off, so the source's pitch is set here by hand to stand for the tempo. The
    // steps themselves must stay near pitch 1.
    footstepSource().setPitch(0.6f);  // the slowest tempo: the steps come slower, not lower
    for (const char* floor : {"Ground", "House", "Stair"}) {
        SCOPED_TRACE(floor);
        hit(floor, std::string_view(floor) == "Ground" ? "Terrain" : "Untagged");
        const std::vector<Step> steps = stepsDuring(60 * 20, [&] { f.walk(); });
        // Twenty seconds at 0.67 s a stride give about 30 steps. Asking for 25 leaves room for
        // rounding to frames.
        ASSERT_GE(steps.size(), 25u);
        const std::string surface = surfaceOf(steps[0].clip);
        std::set<std::string> takes;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            EXPECT_EQ(surfaceOf(steps[i].clip), surface);
            if (i > 0) {
                EXPECT_NE(steps[i].clip, steps[i - 1].clip) << "the same take twice running";
            }
            EXPECT_NEAR(steps[i].pitch, 1, Footsteps::kPitchSpread + 1e-4f);
            EXPECT_GE(steps[i].gain, Footsteps::kQuietest - 1e-4f);
            EXPECT_LE(steps[i].gain, 1);
            takes.insert(steps[i].clip);
        }
        EXPECT_GE(takes.size(), 6u) << "most takes are heard";
        const auto [lowest, highest] = std::minmax_element(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.pitch < b.pitch; });
        // Pitches may lie up to one spread either side of 1, a range two spreads wide, so the
        // steps heard must cover more than half of it.
        EXPECT_GT(highest->pitch - lowest->pitch, Footsteps::kPitchSpread) << "the pitch varies";
        f.stopwalk();
    }
}

TEST_F(FootstepsTest, WalkAndStopwalkInOneFrameLeaveSilenceInEitherOrder) {
    quietControls();
    Footsteps& f = *rig.footsteps;
    hit("House");
    // Both calls come before the frame's sound is looked at, so a step begun by walk and cancelled
    // in the same frame must not be heard.
    EXPECT_TRUE(stepsDuring(30, [&] {
                    f.walk();
                    f.stopwalk();
                }).empty());
    EXPECT_TRUE(stepsDuring(30, [&] {
                    f.stopwalk();
                    f.walk();
                    f.stopwalk();
                }).empty());
    // Here walk has the last word in each frame. If the stopwalk before it restarted the stride,
    // every frame would land a first foot and 30 steps would be heard instead of those at 0 and
    // 24.
    const std::vector<Step> steps = stepsDuring(30, [&] {
        f.stopwalk();
        f.walk();
    });
    ASSERT_EQ(steps.size(), 2u) << "the later call wins, and the stride goes on: a step, not one every frame";
    EXPECT_EQ(steps[0].frame, 0);
    EXPECT_NEAR(steps[1].frame, 24, 1);
}

TEST_F(FootstepsTest, StopwalkTwiceIsHarmless) {
    quietControls();
    Footsteps& f = *rig.footsteps;
    hit("House");
    f.walk();
    f.stopwalk();
    f.stopwalk();
    // No frame is stepped before these checks: stopwalk itself must leave the state silent and
    // idle.
    EXPECT_EQ(playingClip(), "");
    EXPECT_FALSE(f.walkingWood);
    EXPECT_TRUE(flashlightSway().isPlaying("FlashlightIdle"));
    f.walk();
    // The new step is heard only after a frame has run, unlike the silence above.
    t.step();
    EXPECT_EQ(playingClip(), "footstepWood") << "walking again steps again";
}

}  // namespace
}  // namespace game
