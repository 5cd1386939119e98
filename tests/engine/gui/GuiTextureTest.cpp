/*
 * Checks how a GuiTexture turns its transform, pixel inset, place and aspect into a screen
 * rectangle, and how that rectangle is hit and cut into pieces. Rectangles start at their
 * lower-left corner and y counts upwards. The fixture gives each test a fresh world, and make()
 * puts a texture in it. Several tests then change the screen or the texture and ask for the
 * rectangle again, so it has to follow the values of the moment and not those it was made with.
 */
#include <gtest/gtest.h>

#include "engine/gui/GuiTexture.h"
#include "engine/testing/TestWorld.h"

namespace eb {
namespace {

class GuiTextureTest : public ::testing::Test {
protected:
    // Position and scale are fractions of the screen: position says where the centre goes, scale
    // how much of the width and height is covered. The inset is added on top. The texture belongs
    // to its object in the world, so the reference is good only within the test.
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
    // A scale of 0 in x and y takes the screen-sized part away, leaving the inset as the whole
    // rectangle.
    auto& g = make({0, 0, 0}, {0, 0, 1}, {172.8f, 140.4f, 211.2f, 211.2f});
    EXPECT_EQ(g.screenRect(), (Rect{172.8f, 140.4f, 211.2f, 211.2f}));
}

TEST_F(GuiTextureTest, FullScreenOverlayCoversTheScreen) {
    auto& g = make({0.5f, 0.5f, 0}, {1, 1, 1}, {});
    EXPECT_EQ(g.screenRect(), (Rect{0, 0, 1920, 1080}));
}

TEST_F(GuiTextureTest, PositionScaleAndInsetAddUp) {
    auto& g = make({0.25f, 0.5f, 0}, {0.1f, 0.2f, 1}, {10, -5, 20, 4});
    const Rect r = g.screenRect();
    // The centre is at 0.25 * 1920 = 480, half of the 192 px width goes off to the left, and the
    // inset moves the edge by 10, giving 394. The inset's own width is not centred: it only moves
    // the right edge.
    EXPECT_FLOAT_EQ(r.x, 480 - 96 + 10);
    EXPECT_FLOAT_EQ(r.y, 540 - 108 - 5);
    EXPECT_FLOAT_EQ(r.width, 192 + 20);
    EXPECT_FLOAT_EQ(r.height, 216 + 4);
}

TEST_F(GuiTextureTest, HitTestTakesLeftAndBottomEdgesOnly) {
    auto& g = make({0, 0, 0}, {0, 0, 1}, {100, 200, 50, 40});
    struct Case {
        glm::vec2 point;
        bool inside;
    };
    // The rectangle covers x from 100 up to but not including 150, and y from 200 up to but not
    // including 240. Two textures side by side therefore never both take a touch on their common
    // edge.
    const Case cases[] = {
        {{100, 200}, true},      // lower-left corner
        {{149.99f, 239.99f}, true},
        {{150, 220}, false},     // right edge
        {{120, 240}, false},     // top edge
        {{99.99f, 220}, false},
        {{120, 199.99f}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(g.hitTest(c.point), c.inside) << c.point.x << ", " << c.point.y;

    // The point lies well inside the rectangle, so only the switch can turn the hit down.
    g.setEnabled(false);
    EXPECT_FALSE(g.hitTest({120, 220})) << "a switched-off texture is not hit";
}

TEST_F(GuiTextureTest, RectFollowsTheScreenSize) {
    auto& g = make({0.5f, 0.5f, 0}, {1, 1, 1}, {});
    t.world.screen = {1081, 607};
    EXPECT_EQ(g.screenRect(), (Rect{0, 0, 1081, 607}));
}

// 1 dp is the short side over 360, never under a pixel; the safe area is the screen less its
// insets, and dp and safe-area places follow both.
TEST_F(GuiTextureTest, DpAndSafeAreaPlacesFollowTheScreen) {
    struct Case {
        Screen screen;
        float pxPerDp;
        Rect button;  // 200 x 56 dp centred at the middle of the safe area
    };
    // Screen insets go left, right, top, bottom. In the fourth case 2340 - 40 leaves 2300 across,
    // with its middle at 1150, and 1080 - 30 - 50 leaves 1000 upwards, with its middle at 50 +
    // 500. In the last case 100 / 360 would be 0.28 px per dp, so 1 is used.
    const Case cases[] = {
        {{854, 480}, 480.0f / 360, {427 - 133.33333f, 240 - 37.333333f, 266.66667f, 74.666667f}},
        {{1920, 1080}, 3, {960 - 300, 540 - 84, 600, 168}},
        {{2340, 1080, {120, 0, 0, 0}}, 3, {120 + 1110 - 300, 540 - 84, 600, 168}},
        {{2340, 1080, {0, 40, 30, 50}}, 3, {1150 - 300, 50 + 500 - 84, 600, 168}},
        {{200, 100}, 1, {100 - 100, 50 - 28, 200, 56}},
    };
    // An inset starting at minus half its size centres the button on the transform's point, and
    // the zero scale leaves its size to the dp values alone.
    auto& g = make({0.5f, 0.5f, 0}, {0, 0, 1}, {-100, -28, 200, 56});
    g.place = {GuiUnits::Dp, GuiArea::Safe};
    for (const Case& c : cases) {
        t.world.screen = c.screen;
        EXPECT_FLOAT_EQ(c.screen.pxPerDp(), c.pxPerDp) << c.screen.width;
        const Rect r = g.screenRect();
        EXPECT_NEAR(r.x, c.button.x, 1e-3f) << c.screen.width;
        EXPECT_NEAR(r.y, c.button.y, 1e-3f) << c.screen.width;
        EXPECT_NEAR(r.width, c.button.width, 1e-3f) << c.screen.width;
        EXPECT_NEAR(r.height, c.button.height, 1e-3f) << c.screen.width;
    }
    // 100 - 80 - 80 would be a width of -60. It stops at 0, while x stays at the left inset.
    t.world.screen = {100, 100, {80, 80, 0, 0}};
    EXPECT_EQ(t.world.screen.safeRect(), (Rect{80, 0, 0, 100})) << "insets wider than the screen leave nothing, not less";
}

// A 16:9 picture over the whole screen: covered, it keeps its shape and overflows the long
// side evenly; contained, it keeps its shape inside; stretched, it takes the screen's.
TEST_F(GuiTextureTest, PicturesCoverOrFitAtTheirOwnAspect) {
    struct Case {
        GuiTexture::Fit fit;
        Screen screen;
        Rect expect;
    };
    // Cover on 2400 x 1080 needs 2400 * 9 / 16 = 1350 px of height, 270 too many, so 135 hang over
    // at each end. Contain on the same screen takes the full height, is 1920 wide and leaves 240
    // free on each side.
    const Case cases[] = {
        {GuiTexture::Fit::Cover, {2400, 1080}, {0, 540 - 675, 2400, 1350}},
        {GuiTexture::Fit::Cover, {1600, 1200}, {800 - 1066.6666f, 0, 2133.3333f, 1200}},
        {GuiTexture::Fit::Contain, {2400, 1080}, {1200 - 960, 0, 1920, 1080}},
        {GuiTexture::Fit::Contain, {1600, 1200}, {0, 600 - 450, 1600, 900}},
        {GuiTexture::Fit::Stretch, {1600, 1200}, {0, 0, 1600, 1200}},
    };
    auto& g = make({0.5f, 0.5f, 0}, {1, 1, 1}, {});
    g.aspect = 16.0f / 9;
    for (const Case& c : cases) {
        t.world.screen = c.screen;
        g.fit = c.fit;
        const Rect r = g.screenRect();
        EXPECT_NEAR(r.x, c.expect.x, 1e-2f) << static_cast<int>(c.fit) << " " << c.screen.width;
        EXPECT_NEAR(r.y, c.expect.y, 1e-2f) << static_cast<int>(c.fit) << " " << c.screen.width;
        EXPECT_NEAR(r.width, c.expect.width, 1e-2f) << static_cast<int>(c.fit) << " " << c.screen.width;
        EXPECT_NEAR(r.height, c.expect.height, 1e-2f) << static_cast<int>(c.fit) << " " << c.screen.width;
    }
}

// A 4:1 plate with a quarter of its height as border: the corners keep the picture's corners
// at the plate's height whatever its width, the middle stretches, and the pieces tile it.
TEST_F(GuiTextureTest, ASlicedPlateKeepsItsCornersSquare) {
    // The border is a quarter of the drawn height, 0.25 * 80 = 20 px, and is used for both sides
    // of a corner.
    auto& g = make({0, 0, 0}, {0, 0, 1}, {100, 50, 600, 80});
    g.aspect = 4;
    g.slice = 0.25f;
    const std::vector<GuiTexture::Piece> pieces = g.pieces();
    ASSERT_EQ(pieces.size(), 9u);
    // Pieces run from the lower left at 0 to the upper right at 8. v counts down from the
    // picture's top, so the lower row takes 0.75 to 1 although its rectangle has the smallest y.
    const GuiTexture::Piece& lowerLeft = pieces[0];
    EXPECT_EQ(lowerLeft.rect, (Rect{100, 50, 20, 20}));
    EXPECT_FLOAT_EQ(lowerLeft.u1 - lowerLeft.u0, 0.0625f) << "a quarter of the height is a sixteenth of the width";
    EXPECT_FLOAT_EQ(lowerLeft.v0, 0.75f);
    EXPECT_FLOAT_EQ(lowerLeft.v1, 1);
    const GuiTexture::Piece& upperRight = pieces[8];
    EXPECT_EQ(upperRight.rect, (Rect{680, 110, 20, 20}));
    EXPECT_FLOAT_EQ(upperRight.u1, 1);
    EXPECT_FLOAT_EQ(upperRight.v0, 0);
    // The nine areas must add up to the plate's 48000: a gap alone would make the sum smaller, an
    // overlap alone larger.
    float area = 0;
    for (const GuiTexture::Piece& p : pieces) area += p.rect.width * p.rect.height;
    EXPECT_FLOAT_EQ(area, 600 * 80);
    g.slice = 0;
    EXPECT_EQ(g.pieces().size(), 1u);
}

}  // namespace
}  // namespace eb
