// The font on FreeType: UTF-8 decoding, glyphs from fallback faces (CJK from Droid Sans
// Fallback), metrics of a font made in code, and the atlas growing as texts ask for glyphs.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Font.h"
#include "engine/testing/TestWorld.h"
#include "tests/engine/render/TinyFont.h"

namespace eb {
namespace {

std::vector<std::uint32_t> decode(std::string_view s) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < s.size();) out.push_back(Font::nextCodePoint(s, i));
    return out;
}

TEST(FontTest, Utf8DecodesCharactersAndReplacesWhatIsMalformed) {
    constexpr std::uint32_t bad = 0xFFFD;
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::uint32_t> expect;
    };
    const std::vector<Case> cases{
        {"ascii", "Ab", {'A', 'b'}},
        {"two bytes", "\xc3\xa5", {0xE5}},
        {"three bytes", "\xe5\xae\xa2", {0x5BA2}},
        {"four bytes", "\xf0\x9f\x93\x96", {0x1F4D6}},
        {"lone continuation", "\x80" "A", {bad, 'A'}},
        {"cut short, then ascii", "\xe5\xae" "A", {bad, bad, 'A'}},
        {"overlong slash", "\xc0\xaf", {bad}},
        {"overlong three", "\xe0\x80\xaf", {bad}},
        {"surrogate", "\xed\xa0\x80", {bad}},
        {"past unicode", "\xf4\x90\x80\x80", {bad}},
        {"invalid lead", "\xff" "A", {bad, 'A'}},
        {"cut at the end", "A\xf0\x9f", {'A', bad, bad}},
    };
    for (const Case& c : cases) EXPECT_EQ(decode(c.text), c.expect) << c.what;
}

TEST(FontTest, TheEmailLineDrawsEveryCharacterWithTheFallbackFont) {
    TestWorld t;
    Font dejaVu, both;
    ASSERT_TRUE(dejaVu.load(Font::defaultPath(), t.world.log));
    ASSERT_TRUE(both.load(Font::defaultPath(), t.world.log));
    ASSERT_TRUE(both.addFallback(Font::fallbackPath(), t.world.log)) << "install fonts-droid-fallback";
    const std::string line = "\xe5\xae\xa2\xe6\x9c\x8d\xe9\x82\xae\xe7\xae\xb1:kefu@example.com";  // 客服邮箱:
    for (std::size_t i = 0; i < line.size();) {
        const std::uint32_t cp = Font::nextCodePoint(line, i);
        EXPECT_TRUE(both.hasGlyph(cp)) << cp;
        if (cp >= 0x4E00) {
            EXPECT_FALSE(dejaVu.hasGlyph(cp)) << cp;
        }
    }
    // Four different CJK glyphs, not four copies of the replacement mark.
    auto glyphPixels = [](Font& font, const std::string& text) {
        const Font::Layout l = font.layout(text, 32);
        std::vector<std::vector<std::uint8_t>> out;
        for (const Font::Quad& q : l.quads) {
            std::vector<std::uint8_t> pixels;
            const int x0 = static_cast<int>(q.u0 * static_cast<float>(l.atlas->width) + 0.5f);
            const int x1 = static_cast<int>(q.u1 * static_cast<float>(l.atlas->width) + 0.5f);
            const int y0 = static_cast<int>(q.v0 * static_cast<float>(l.atlas->height) + 0.5f);
            const int y1 = static_cast<int>(q.v1 * static_cast<float>(l.atlas->height) + 0.5f);
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) pixels.push_back(l.atlas->alpha[static_cast<std::size_t>(y * l.atlas->width + x)]);
            out.push_back(pixels);
        }
        return out;
    };
    const auto cjk = glyphPixels(both, line.substr(0, 12));
    ASSERT_EQ(cjk.size(), 4u);
    EXPECT_EQ(std::set<std::vector<std::uint8_t>>(cjk.begin(), cjk.end()).size(), 4u);
    const auto replaced = glyphPixels(dejaVu, line.substr(0, 12));
    ASSERT_EQ(replaced.size(), 4u);
    EXPECT_EQ(std::set<std::vector<std::uint8_t>>(replaced.begin(), replaced.end()).size(), 1u);
    // CJK characters are as wide as they are high.
    EXPECT_NEAR(both.layout(line.substr(0, 12), 32).width, 4 * 32, 8);
    EXPECT_EQ(t.world.log.count(LogLevel::Error), 0);
}

TEST(FontTest, AFontMadeInCodeHasItsOwnMetricsAndFallsBackInOrder) {
    TestWorld t;
    Font font;
    ASSERT_TRUE(font.loadMemory("tiny", tinyfont::make(), t.world.log));
    // 'A' is a square 500 x 700 units from x = 100 with an advance of 700, at 1000 units per em.
    const Font::Layout a = font.layout("A", 40);
    ASSERT_EQ(a.quads.size(), 1u);
    EXPECT_FLOAT_EQ(a.quads[0].x1 - a.quads[0].x0, 20);
    EXPECT_FLOAT_EQ(a.quads[0].y1 - a.quads[0].y0, 28);
    EXPECT_FLOAT_EQ(a.width, 28);
    // A space takes room and draws nothing; a character nobody has draws the missing-glyph box.
    EXPECT_EQ(font.layout("A A", 40).quads.size(), 2u);
    EXPECT_FLOAT_EQ(font.layout("A A", 40).width, 28 + 12 + 28);
    EXPECT_EQ(font.layout("Z", 40).quads.size(), 1u);
    EXPECT_FALSE(font.hasGlyph('Z'));
    // DejaVu behind it supplies 'Z'; 'A' still comes from the first face.
    ASSERT_TRUE(font.addFallback(Font::defaultPath(), t.world.log));
    EXPECT_TRUE(font.hasGlyph('Z'));
    EXPECT_FLOAT_EQ(font.layout("A", 40).width, 28);
    EXPECT_NE(font.layout("Z", 40).width, font.layout("A", 40).width);
}

TEST(FontTest, LinesAreAlignedAcrossTheBlock) {
    TestWorld t;
    Font font;
    ASSERT_TRUE(font.loadMemory("tiny", tinyfont::make(), t.world.log));
    // "A" then "AAA": 28 and 84 pixels wide at size 40; the block is 84 wide.
    const float left = font.layout("A\nAAA", 40).quads[0].x0;
    EXPECT_FLOAT_EQ(font.layout("A\nAAA", 40, 0.5f).quads[0].x0, left + 28);
    EXPECT_FLOAT_EQ(font.layout("A\nAAA", 40, 1).quads[0].x0, left + 56);
    EXPECT_FLOAT_EQ(font.layout("A\nAAA", 40, 1).quads[1].x0, font.layout("A\nAAA", 40).quads[1].x0);  // the widest stays
    EXPECT_FLOAT_EQ(font.layout("A\nAAA", 40, 1).width, 84);
}

TEST(FontTest, TheAtlasGrowsAsGlyphsAreAskedForAndKeepsItsCoordinatesValid) {
    TestWorld t;
    Font font;
    ASSERT_TRUE(font.load(Font::defaultPath(), t.world.log));
    ASSERT_TRUE(font.addFallback(Font::fallbackPath(), t.world.log));
    const Font::Atlas* atlas = font.atlas(64);
    const int side = atlas->width;
    const unsigned version = atlas->version;
    std::string many;
    for (std::uint32_t cp = 0x4E00; cp < 0x4E00 + 300; ++cp) {  // three bytes each
        many += static_cast<char>(0xE0 | (cp >> 12));
        many += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        many += static_cast<char>(0x80 | (cp & 0x3F));
    }
    const Font::Layout l = font.layout(many, 64);
    EXPECT_GT(l.atlas->width * l.atlas->height, side * side);
    EXPECT_GT(l.atlas->version, version);
    EXPECT_GE(l.quads.size(), 250u);
    for (const Font::Quad& q : l.quads) {
        ASSERT_GE(q.u0, 0);
        ASSERT_LE(q.u1, 1);
        ASSERT_GE(q.v0, 0);
        ASSERT_LE(q.v1, 1);
    }
    // Asked again, nothing new is drawn into it.
    const unsigned after = l.atlas->version;
    font.layout(many, 64);
    EXPECT_EQ(font.atlas(64)->version, after);
}

}  // namespace
}  // namespace eb
