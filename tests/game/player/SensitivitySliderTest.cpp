#include <gtest/gtest.h>

#include "engine/core/ProcessValues.h"
#include "engine/render/ImGuiImmediateGui.h"
#include "engine/testing/TestWorld.h"
#include "game/player/CameraFollowExample.h"
#include "game/player/SaveSensitivityData.h"
#include "game/player/SensitivitySlider.h"

namespace game {
namespace {

// Stands in for the player's finger: notes where the slider is drawn and moves it to a value.
class ScriptedGui : public eb::ImmediateGui {
public:
    float moveTo = -1;
    eb::GuiRect lastRect;
    float horizontalSlider(const eb::GuiRect& rect, float value, float left, float right) override {
        lastRect = rect;
        return ImmediateGui::horizontalSlider(rect, moveTo >= 0 ? moveTo : value, left, right);
    }
};

class SensitivitySliderTest : public ::testing::Test {
protected:
    void SetUp() override {
        eb::ProcessValues::reset();  // a fresh run of the app
        auto gui = std::make_unique<ScriptedGui>();
        scripted = gui.get();
        t.world.setGui(std::move(gui));
        t.world.scenes.add("Scene", [](eb::World& w) {
            w.create("Main Camera").add<CameraFollowExample>();
            w.create("Sensitivity").add<SaveSensitivityData>();
            w.create("Options").add<SensitivitySlider>();
        });
        t.world.scenes.loadNow("Scene");
    }
    CameraFollowExample& look() { return *t.world.find("Main Camera")->get<CameraFollowExample>(); }
    SensitivitySlider& slider() { return *t.world.find("Options")->get<SensitivitySlider>(); }

    eb::TestWorld t;
    ScriptedGui* scripted = nullptr;
};

TEST_F(SensitivitySliderTest, FirstShownAt150AndStoresItAtOnce) {
    t.step();
    EXPECT_EQ(slider().hSliderValue, 150);
    EXPECT_EQ(look().YawSpeed, 150);
    EXPECT_EQ(look().PitchSpeed, 75);
    EXPECT_EQ(SaveSensitivityData::sliderValue, 150);
}

TEST_F(SensitivitySliderTest, DragTo300TurnsAt300AndPitchesAt150AndIsRemembered) {
    t.step();
    scripted->moveTo = 300;
    t.step(2);  // the GUI pass moves the value, the next frame applies it
    EXPECT_EQ(look().YawSpeed, 300);
    EXPECT_EQ(look().PitchSpeed, 150);

    scripted->moveTo = -1;
    t.world.scenes.load("Scene");
    t.step(2);
    EXPECT_EQ(slider().hSliderValue, 300) << "the next game of the run starts where the slider was left";
    EXPECT_EQ(look().YawSpeed, 300);
}

TEST_F(SensitivitySliderTest, ValueStaysWithinItsEnds) {
    for (float wanted : {2000.0f, 1.0f}) {
        scripted->moveTo = wanted;
        t.step(2);
        EXPECT_EQ(slider().hSliderValue, wanted > 600 ? 600 : 10);
    }
}

TEST(SensitivitySliderRectTest, RectangleFollowsTheHalvedScreen) {
    struct Case {
        int width, height;
        eb::GuiRect expected;
    };
    const Case cases[] = {
        {1920, 1080, {662.4f, 540, 583.04f, 55.3f}},
        {1081, 607, {540 * 0.69f, 303, 540 * 0.60732985f, 303 * 0.10240964f}},  // halves drop the remainder
    };
    for (const Case& c : cases) {
        const eb::GuiRect r = SensitivitySlider::sliderRect(c.width, c.height);
        EXPECT_NEAR(r.x, c.expected.x, 1e-3f) << c.width;
        EXPECT_NEAR(r.y, c.expected.y, 1e-3f) << c.width;
        EXPECT_NEAR(r.width, c.expected.width, 1e-2f) << c.width;
        EXPECT_NEAR(r.height, c.expected.height, 1e-2f) << c.width;
    }
}

TEST_F(SensitivitySliderTest, SliderIsDrawnAtItsRectangle) {
    t.step();
    EXPECT_NEAR(scripted->lastRect.x, 662.4f, 1e-3f);
    EXPECT_NEAR(scripted->lastRect.width, 583.04f, 1e-2f);
}

// The same drag with the real immediate-mode GUI and a finger on the screen.
TEST(SensitivitySliderDragTest, FingerDragTo300SetsBothSpeedsAtOnce) {
    eb::ProcessValues::reset();
    eb::TestWorld t;
    t.world.setGui(std::make_unique<eb::ImGuiImmediateGui>(t.world));
    auto& look = t.world.create("Main Camera").add<CameraFollowExample>();
    auto& slider = t.world.create("Options").add<SensitivitySlider>();
    t.step();
    const eb::GuiRect r = SensitivitySlider::sliderRect(1920, 1080);
    auto at = [&](float value) {  // the thumb's spot for a value, in touch coordinates
        return glm::vec2(r.x + r.width * (value - 10) / 590, 1080 - (r.y + r.height * 0.5f));
    };
    t.press(0, at(150));
    t.step();
    t.moveTo(0, at(300));
    t.step();
    t.release(0);
    t.step(2);
    // ImGui keeps the pointer on whole pixels and the thumb's width off the track: within two
    // pixels' worth of value.
    EXPECT_NEAR(slider.hSliderValue, 300, 2.0f);
    EXPECT_EQ(look.YawSpeed, slider.hSliderValue);
    EXPECT_EQ(look.PitchSpeed, slider.hSliderValue * 0.5f);
    EXPECT_EQ(SaveSensitivityData::sliderValue, slider.hSliderValue);
}

}  // namespace
}  // namespace game
