// The ImGui slider run headless, dragged by injected touches on a 1920 x 1080 screen.

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/render/ImGuiImmediateGui.h"
#include "engine/testing/TestWorld.h"

namespace eb {
namespace {

// The options menu's slider: its rectangle in the GUI's top-left coordinates.
class SliderUser : public Behaviour {
public:
    GuiRect rect{662.4f, 540, 583.04f, 55.3f};
    float value = 150;
    void guiPass() override { value = world().gui().horizontalSlider(rect, value, 10, 600); }
};

class ImGuiSliderTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.world.setGui(std::make_unique<ImGuiImmediateGui>(t.world));
        slider = &t.world.create("Options").add<SliderUser>();
        t.step();
    }
    // A point of the slider's rectangle in touch coordinates (origin lower left).
    glm::vec2 at(float fx, float fy = 0.5f) const {
        return {slider->rect.x + slider->rect.width * fx, 1080.0f - (slider->rect.y + slider->rect.height * fy)};
    }
    void drag(glm::vec2 from, glm::vec2 to) {
        t.press(0, from);
        t.step();
        t.moveTo(0, to);
        t.step();
        t.release(0);
        t.step(2);
    }
    TestWorld t{{1.0f / 60.0f, 1, 1920, 1080}};
    SliderUser* slider = nullptr;
};

TEST_F(ImGuiSliderTest, DragMovesTheValueWithinItsEnds) {
    struct Case {
        const char* name;
        float toX;     // where the finger ends, as a fraction of the rectangle's width
        float expect;  // the value then
    };
    const Case cases[] = {
        {"past the right end", 1.5f, 600},
        {"past the left end", -0.5f, 10},
        {"to the middle", 0.5f, 305},
        {"to the right edge", 1.0f, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        slider->value = 150;
        drag(at(0.3f), {at(c.toX).x, at(0.3f).y});
        // ImGui keeps the pointer on whole pixels: one pixel of travel is about 1.1 here.
        EXPECT_NEAR(slider->value, c.expect, 1.2f);
    }
}

TEST_F(ImGuiSliderTest, MovesFollowTheFingerAndStopWithIt) {
    t.press(0, at(0.25f));
    t.step();
    const float first = slider->value;
    t.moveTo(0, at(0.75f));
    t.step();
    EXPECT_GT(slider->value, first);
    const float held = slider->value;
    t.release(0);
    t.step();
    t.moveTo(0, at(0.1f));  // a released finger moves nothing
    t.step(3);
    EXPECT_FLOAT_EQ(slider->value, held);
}

TEST_F(ImGuiSliderTest, TouchesOffTheSliderChangeNothing) {
    // Beside it, and where it would be if y were not flipped.
    const glm::vec2 misses[] = {{100, 100}, {at(0.5f).x, slider->rect.y + slider->rect.height * 0.5f}, at(1.2f)};
    for (glm::vec2 p : misses) {
        slider->value = 150;
        drag(p, at(0.9f));
        EXPECT_FLOAT_EQ(slider->value, 150) << p.x << ", " << p.y;
    }
}

TEST_F(ImGuiSliderTest, ASecondFingerDoesNotTakeOverTheDrag) {
    t.press(0, at(0.2f));
    t.step();
    t.press(1, at(0.9f));
    t.step();
    t.moveTo(1, at(1.0f));
    t.step();
    EXPECT_LT(slider->value, 305);
    t.release(0);
    t.release(1);
    t.step(2);
}

TEST_F(ImGuiSliderTest, BadValuesAreLoggedAndKeptInRange) {
    slider->value = std::nanf("");
    t.step();
    EXPECT_FLOAT_EQ(slider->value, 10);
    for (int i = 0; i < 5; ++i) {  // bad every frame: said once, naming the object
        slider->value = std::nanf("");
        t.step();
    }
    EXPECT_EQ(t.logCount("horizontal slider on 'Options': given a value or an end that is not a number"), 1);
    slider->value = 5000;
    t.step();
    EXPECT_FLOAT_EQ(slider->value, 600);
}

}  // namespace
}  // namespace eb
