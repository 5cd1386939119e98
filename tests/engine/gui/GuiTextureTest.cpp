/*
 * Checks the pixel rectangle a GUI texture covers and which points hit it. The transform's
 * position and scale count as fractions of the screen, with the rectangle centred on the position,
 * and the pixel inset is then added. Screen y grows upwards, and the rectangle follows the current
 * screen size.
 */
#include <gtest/gtest.h>

#include "engine/gui/GuiTexture.h"
#include "engine/testing/TestWorld.h"

namespace eb {
namespace {

class GuiTextureTest : public ::testing::Test {
protected:
    GuiTexture& make(glm::vec3 position, glm::vec3 scale, Rect inset) {
        auto& o = t.world.create("Gui");
        o.transform.setPosition(position);
        o.transform.setLocalScale(scale);
        auto& g = o.add<GuiTexture>();
        g.pixelInset = inset;
        return g;
    }
    TestWorld t;  // 1920 x 1080
};

TEST_F(GuiTextureTest, InsetOnlyTextureSitsInAbsolutePixels) {
    auto& g = make({0, 0, 0}, {0, 0, 1}, {172.8f, 140.4f, 211.2f, 211.2f});
    EXPECT_EQ(g.screenRect(), (Rect{172.8f, 140.4f, 211.2f, 211.2f}));
}

TEST_F(GuiTextureTest, FullScreenOverlayCoversTheScreen) {
    auto& g = make({0.5f, 0.5f, 0}, {1, 1, 1}, {});
    EXPECT_EQ(g.screenRect(), (Rect{0, 0, 1920, 1080}));
}

// For x, 0.25 * 1920 = 480 is the centre, half the 192 pixel width is taken off, and the inset
// adds 10, giving 394.
TEST_F(GuiTextureTest, PositionScaleAndInsetAddUp) {
    auto& g = make({0.25f, 0.5f, 0}, {0.1f, 0.2f, 1}, {10, -5, 20, 4});
    const Rect r = g.screenRect();
    EXPECT_FLOAT_EQ(r.x, 480 - 96 + 10);
    EXPECT_FLOAT_EQ(r.y, 540 - 108 - 5);
    EXPECT_FLOAT_EQ(r.width, 192 + 20);
    EXPECT_FLOAT_EQ(r.height, 216 + 4);
}

// Leaving out the right and top edges means two textures side by side never both claim a point on
// their shared edge.
TEST_F(GuiTextureTest, HitTestTakesLeftAndBottomEdgesOnly) {
    auto& g = make({0, 0, 0}, {0, 0, 1}, {100, 200, 50, 40});
    struct Case {
        glm::vec2 point;
        bool inside;
    };
    const Case cases[] = {
        {{100, 200}, true},      // lower-left corner
        {{149.99f, 239.99f}, true},
        {{150, 220}, false},     // right edge
        {{120, 240}, false},     // top edge
        {{99.99f, 220}, false},
        {{120, 199.99f}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(g.hitTest(c.point), c.inside) << c.point.x << ", " << c.point.y;

    g.setEnabled(false);
    EXPECT_FALSE(g.hitTest({120, 220})) << "a switched-off texture is not hit";
}

TEST_F(GuiTextureTest, RectFollowsTheScreenSize) {
    auto& g = make({0.5f, 0.5f, 0}, {1, 1, 1}, {});
    // Odd sizes show that no half pixel is rounded away: 540.5 - 540.5 must be exactly 0.
    t.world.screen = {1081, 607};
    EXPECT_EQ(g.screenRect(), (Rect{0, 0, 1081, 607}));
}

}  // namespace
}  // namespace eb
