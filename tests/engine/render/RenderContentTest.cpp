// What the renderer reads without GL: pictures by name, the font, the scene's fog switch.

#include <memory>

#include <gtest/gtest.h>

#include "engine/render/Font.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextureLibrary.h"
#include "engine/testing/TestWorld.h"

namespace eb {
namespace {

// Textures, fonts and settings are each used directly on a test world, with no window or graphics
// context. Failures are expected to come back as null, false or an empty layout plus a log line,
// so callers can carry on. Version and generation numbers are compared before and after a change,
// since they are how a user of the data learns that it was replaced.
TEST(TextureLibraryTest, NamesAreFoundOrLoggedOnce) {
    TestWorld t;
    auto& textures = t.world.system<TextureLibrary>();
    textures.add("red", Image::filled(2, 2, {1, 0, 0, 1}));
    const TextureLibrary::Entry* red = textures.find("red");
    ASSERT_NE(red, nullptr);
    EXPECT_FLOAT_EQ(red->image.pixel(1, 1).x, 1.0f);
    // Copied as a number, because adding the same name again may change the entry that red points
    // to.
    const unsigned version = red->version;
    textures.add("red", Image::filled(2, 2, {0.5f, 0, 0, 1}));
    EXPECT_NE(textures.find("red")->version, version);  // so the GPU copy is made again

    for (const char* bad : {"missing", "../../etc/passwd", "a/b"}) {
        EXPECT_EQ(textures.find(bad), nullptr);
        EXPECT_EQ(textures.find(bad), nullptr);
        EXPECT_EQ(t.logCount(std::string("texture '") + bad + "' not found"), 1) << bad;
    }
    textures.add("empty", Image{});
    EXPECT_TRUE(t.logged("texture 'empty' has no pixels"));
}

TEST(FontTest, LaysOutTextBySize) {
    TestWorld t;
    Font font;
    ASSERT_TRUE(font.load(Font::defaultPath(), t.world.log));
    const Font::Layout small = font.layout("0 / 8", 20);
    const Font::Layout large = font.layout("0 / 8", 40);
    ASSERT_FALSE(small.quads.empty());
    EXPECT_NEAR(large.width / small.width, 2.0f, 0.15f);
    EXPECT_NEAR(large.height / small.height, 2.0f, 0.15f);
    const Font::Layout twoLines = font.layout("Game\nOver", 20);
    EXPECT_NEAR(twoLines.height, 2 * small.height, 0.5f);
    EXPECT_EQ(font.layout("", 20).quads.size(), 0u);
    // Size 0 is the default size; text outside Latin-1 draws as question marks, not nothing.
    EXPECT_EQ(font.layout("ab", 0).height, font.layout("ab", Font::kDefaultSize).height);
    // One quad per character, not per byte: these two take six bytes in UTF-8, as do the three
    // letters below.
    EXPECT_EQ(font.layout("接收", 20).quads.size(), 2u);
    EXPECT_EQ(font.layout("åäö", 20).quads.size(), 3u);
}

// The loop fills the cache exactly, with sizes from 10 up, and the generation must not move. Size
// 100 has to lie outside that run to count as new, so this holds only while kMaxAtlases is at most
// 90.
TEST(FontTest, ManySizesDoNotPileUp) {
    TestWorld t;
    Font font;
    ASSERT_TRUE(font.load(Font::defaultPath(), t.world.log));
    const unsigned before = font.generation();
    for (int size = 10; size < 10 + Font::kMaxAtlases; ++size) ASSERT_NE(font.atlas(size), nullptr);
    EXPECT_EQ(font.generation(), before);
    ASSERT_NE(font.atlas(100), nullptr);  // one more size starts afresh
    EXPECT_EQ(font.generation(), before + 1);
    // Huge sizes are drawn at the largest size, not dropped.
    EXPECT_EQ(font.atlas(5000)->size, Font::kMaxSize);
}

// After a failed load the font can still be asked for a layout, and gives one without quads.
TEST(FontTest, AMissingFontIsLogged) {
    TestWorld t;
    Font font;
    EXPECT_FALSE(font.load("/nonexistent/font.ttf", t.world.log));
    EXPECT_TRUE(t.logged("font '/nonexistent/font.ttf' does not exist"));
    EXPECT_TRUE(font.layout("text", 20).quads.empty());
}

TEST(RenderSettingsTest, FogSwitchLastsUntilTheNextScene) {
    TestWorld t;
    t.world.scenes.add("Scene", [](World& w) { w.create("Level"); });
    t.world.scenes.add("Menu", [](World& w) { w.create("Menu"); });
    t.world.scenes.loadNow("Scene");
    auto& settings = t.world.system<RenderSettings>();
    EXPECT_TRUE(settings.fog);
    settings.fog = false;  // the map is open
    t.step();
    EXPECT_FALSE(settings.fog);
    // Unlike loadNow above, the change is awaited through a step. The settings reference stays in
    // use across it, so the switch is reset within the same object.
    t.world.scenes.load("Menu");
    t.step();
    EXPECT_TRUE(settings.fog);
}

}  // namespace
}  // namespace eb
