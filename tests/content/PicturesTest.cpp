// The pictures the build made: found by content name at their listed size, surfaces that tile,
// a button plate shaped for nine slices, overlays that leave the middle of the view clear.

#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "engine/render/TextureLibrary.h"
#include "engine/testing/TestWorld.h"
#include "tests/content/ContentList.h"

namespace eb {
namespace {

using contenttest::Entry;

// The weights add up to 1, so white gives 1 and black 0. Alpha plays no part.
float luminance(glm::vec4 c) { return 0.3f * c.x + 0.59f * c.y + 0.11f * c.z; }

// The mean brightness step between neighbouring columns (rows when `rows`): the largest
// anywhere inside the picture, and the one across the wrap from the last to the first.
std::pair<float, float> steps(const Image& image, bool rows) {
    const int along = rows ? image.height : image.width, across = rows ? image.width : image.height;
    // The first index runs along the direction under test and the second across it, so the same
    // code serves columns and rows.
    auto px = [&](int a, int b) { return luminance(rows ? image.pixel(b, a) : image.pixel(a, b)); };
    auto meanStep = [&](int a0, int a1) {
        double sum = 0;
        for (int b = 0; b < across; ++b) sum += std::abs(px(a1, b) - px(a0, b));
        return static_cast<float>(sum / across);
    };
    float inside = 0;
    for (int a = 1; a < along; ++a) inside = std::max(inside, meanStep(a - 1, a));
    // The wrap is measured with the same mean as the inner steps, which makes the two directly
    // comparable. A smooth ramp from 0 to 1 over 101 columns has inner steps of 0.01 but a wrap of
    // 1.
    return {inside, meanStep(along - 1, 0)};
}

// The standard deviation of the brightness: 0 for one flat tone, 0.5 for half black and half
// white. Rounding can bring the variance of a flat picture slightly below zero, so it is held at 0
// before the root.
float spread(const Image& image) {
    double sum = 0, squares = 0;
    const double n = static_cast<double>(image.width) * image.height;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const double l = luminance(image.pixel(x, y));
            sum += l;
            squares += l * l;
        }
    return static_cast<float>(std::sqrt(std::max(0.0, squares / n - (sum / n) * (sum / n))));
}

class PicturesTest : public ::testing::Test {
protected:
    // Must stand before library, which is fetched from this world while the members are
    // initialised.
    TestWorld t;
    TextureLibrary& library = t.world.system<TextureLibrary>();
    std::vector<Entry> list = contenttest::readList("textures", "textures.txt");

    const Image& picture(const std::string& name) {
        const TextureLibrary::Entry* e = library.find(name);
        EXPECT_NE(e, nullptr) << name;
        static const Image none;
        return e ? e->image : none;
    }
};

TEST_F(PicturesTest, EachIsFoundByNameAtItsSize) {
    ASSERT_FALSE(list.empty()) << "no textures.txt in " << contentFolder("textures");
    std::set<std::string> made;
    for (const Entry& e : list) {
        SCOPED_TRACE(e.name);
        made.insert(e.name);
        const Image& image = picture(e.name);
        EXPECT_EQ(image.width, static_cast<int>(e.number(0)));
        EXPECT_EQ(image.height, static_cast<int>(e.number(1)));
    }
    for (const char* name : {"joystickKnob", "joystickRing", "buttonPlate", "buttonOptions", "buttonMapOpen",
                             "buttonMapFolded", "buttonFlashlightOn", "buttonFlashlightOff", "iconBook", "iconKey", "healthBarFrame",
                             "healthBarFill", "bloodScreen", "rivenScreen", "bloodScreenVelmora", "screenEffect", "hitMark", "blackScreen",
                             "signBackground", "luckaHead", "luckaNoHead", "wood", "wallpaper", "concrete", "dirt", "figurePalette"})
        EXPECT_TRUE(made.count(name)) << name;
    EXPECT_EQ(t.world.log.count(LogLevel::Error), 0);
}

TEST_F(PicturesTest, SurfacesTileWithoutASeamAndAreNotFlat) {
    int surfaces = 0;
    for (const Entry& e : list) {
        // The third word marks the pictures meant to repeat.
        if (e.words.at(2) != "tiles") continue;
        SCOPED_TRACE(e.name);
        ++surfaces;
        const Image& image = picture(e.name);
        // A single flat colour would pass the seam check with steps of 0, so it is ruled out
        // first.
        EXPECT_GT(spread(image), 0.02f) << "flat";
        for (bool rows : {false, true}) {
            const auto [inside, wrap] = steps(image, rows);
            // The seam may be a fifth stronger than the strongest step inside: with 0.05 inside, a
            // wrap of up to 0.06 passes.
            EXPECT_LE(wrap, 1.2f * inside) << (rows ? "top and bottom" : "left and right") << " do not meet";
        }
    }
    // Without this the test would pass when no entry is marked as tiling.
    EXPECT_GE(surfaces, 4);
}

// The plate is drawn nine-sliced with a border of a quarter of its height: the round corners and
// the rim lie in that border, the middle is dark so a light label reads on it.
TEST_F(PicturesTest, TheButtonPlateIsShapedForNineSlicesAndLabels) {
    const Image& image = picture("buttonPlate");
    ASSERT_FALSE(image.empty());
    const int border = image.height / 4;
    EXPECT_EQ(image.pixel(0, 0).w, 0.0f) << "the corners are cut round";
    EXPECT_GT(image.pixel(image.width / 2, 10).w, 0.8f);
    float rim = 0;
    for (int y = 0; y < border; ++y) rim = std::max(rim, luminance(image.pixel(image.width / 2, y)));
    EXPECT_GT(rim, 0.4f) << "no pale rim in the border";
    float light = 0;
    for (int y = border; y < image.height - border; ++y)
        for (int x = border; x < image.width - border; x += 7) light = std::max(light, luminance(image.pixel(x, y)));
    EXPECT_LT(light, 0.15f) << "the middle is too light for a bone-white label";
}

TEST_F(PicturesTest, OverlaysTintTheEdgesAndLeaveTheMiddleClear) {
    for (const char* name : {"bloodScreen", "rivenScreen", "screenEffect", "bloodScreenVelmora"}) {
        SCOPED_TRACE(name);
        const Image& image = picture(name);
        ASSERT_FALSE(image.empty());
        EXPECT_LT(image.pixel(image.width / 2, image.height / 2).w, 0.15f);
        // The average of the four corners counts, so one may be fainter when the others make up
        // for it: 0.2, 0.5, 0.5 and 0.6 give 0.45 and pass.
        const float corners = image.pixel(0, 0).w + image.pixel(image.width - 1, 0).w + image.pixel(0, image.height - 1).w +
                              image.pixel(image.width - 1, image.height - 1).w;
        EXPECT_GT(corners / 4, 0.4f);
    }
    // Black and fully opaque, so it hides what is behind it.
    EXPECT_EQ(picture("blackScreen").pixel(3, 3), glm::vec4(0, 0, 0, 1));
}

}  // namespace
}  // namespace eb
