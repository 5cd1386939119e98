// The string table: every key in both languages, every Chinese text drawable by the game's
// fonts, every text of the shipped scenes taken from the table, and a scene naming a key the
// table lacks refused.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/gui/GuiText.h"
#include "engine/gui/Strings.h"
#include "engine/gui/TextLabel.h"
#include "engine/render/Font.h"
#include "engine/testing/TestScenes.h"
#include "engine/testing/TestWorld.h"
#include "game/GameComponents.h"

namespace game {
namespace {

class GameStringsTest : public ::testing::Test {
protected:
    void SetUp() override { registerGameComponents(); }
    eb::TestWorld t;
};

TEST_F(GameStringsTest, EveryKeyHasBothLanguagesAndEveryGlyph) {
    eb::Font font;
    // Asserted, not expected: with a font unloaded, the glyph checks below could fail for text
    // after text and bury the cause.
    ASSERT_TRUE(font.load(eb::Font::defaultPath(), t.world.log));
    ASSERT_TRUE(font.addFallback(eb::Font::fallbackPath(), t.world.log));
    const auto& entries = eb::Strings::table().entries();
    // An empty table would pass the loop below without a single check.
    ASSERT_GT(entries.size(), 40u);
    std::set<std::string> keys;
    for (const eb::Strings::Entry& e : entries) {
        SCOPED_TRACE(e.key);
        EXPECT_TRUE(keys.insert(e.key).second) << "listed twice";
        EXPECT_FALSE(e.en.empty());
        EXPECT_FALSE(e.zh.empty());
        bool chinese = false;
        // The header has no increment because nextCodePoint moves i past the character it decodes.
        // The loop so goes by characters, not bytes: 开 is one turn and three bytes.
        for (std::size_t i = 0; i < e.zh.size();) {
            const std::uint32_t code = eb::Font::nextCodePoint(e.zh, i);
            // One character from U+4E00 to U+9FFF is enough, so a text that mixes in Latin key
            // names still passes; 开 is U+5F00 and counts.
            chinese = chinese || (code >= 0x4E00 && code <= 0x9FFF);
            // A line break is not drawn, so it needs no glyph.
            if (code != '\n') EXPECT_TRUE(font.hasGlyph(code)) << "no glyph for U+" << std::hex << code << " in " << e.zh;
        }
        EXPECT_TRUE(chinese) << "\"" << e.zh << "\" is not Chinese";
    }
}

TEST_F(GameStringsTest, TheShippedScenesWriteNoTextOfTheirOwn) {
    for (const char* scene : {"Menu", "Scene"}) {
        // Each scene gets a world of its own, so the second pass does not see the first scene's
        // objects.
        eb::TestWorld w;
        const eb::SceneBuild built = eb::loadScene(w.world, scene);
        ASSERT_TRUE(built.ok()) << eb::faultsText(built);
        for (const auto& o : w.world.objects()) {
            // Counters ("0 / 8") are numbers; every word comes from the table.
            auto hasLetters = [](const std::string& s) {
                // The bytes are read as unsigned because isalpha is undefined for negative values.
                // Bytes from 0x80 up belong to non-ASCII characters in UTF-8, so Chinese counts as
                // letters, while "0 / 8" holds none.
                for (unsigned char c : s)
                    if (std::isalpha(c) || c >= 0x80) return true;
                return false;
            };
            if (const auto* text = o->get<eb::GuiText>()) EXPECT_FALSE(hasLetters(text->text) && text->key.empty()) << o->path() << ": " << text->text;
            if (const auto* label = o->get<eb::TextLabel>())
                EXPECT_FALSE(hasLetters(label->text) && label->key.empty()) << o->path() << ": " << label->text;
        }
    }
}

TEST_F(GameStringsTest, TextsFollowTheLanguageAndAnUnknownKeyIsRefused) {
    const eb::SceneBuild built = eb::loadSceneText(t.world, R"({"objects": [{"name": "T", "components": [{"type": "GuiText", "key": "menu.play"}]}]})");
    ASSERT_TRUE(built.ok()) << eb::faultsText(built);
    const auto& text = *t.world.find("T")->get<eb::GuiText>();
    // No step runs between the changes and the checks, so shown() has to follow the language at
    // the moment it is called.
    t.world.system<eb::Strings>().language = "en";
    EXPECT_EQ(text.shown(), "Play");
    t.world.system<eb::Strings>().language = "zh";
    EXPECT_EQ(text.shown(), "开始");

    eb::TestWorld other;
    const eb::SceneBuild refused =
        eb::loadSceneText(other.world, R"({"objects": [{"name": "T", "components": [{"type": "GuiText", "key": "menu.nothing"}]}]})");
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(eb::faultsText(refused).find("no string named \"menu.nothing\""), std::string::npos) << eb::faultsText(refused);
}

// At a desktop the help names the keys and the mouse; where a text has no such wording, and on
// a touch screen, the plain entry shows.
TEST_F(GameStringsTest, AKeyboardGetsTheWordingThatNamesItsKeys) {
    eb::Strings& strings = t.world.system<eb::Strings>();
    strings.language = "en";
    // Taken before this test names any controls, this is the plain entry that the later checks
    // compare against.
    const std::string touch = strings.text("help.text2");
    strings.controls = "keyboard";
    EXPECT_NE(strings.text("help.text2"), touch);
    EXPECT_NE(strings.text("help.text2").find("W A S D"), std::string::npos) << strings.text("help.text2");
    EXPECT_EQ(strings.text("menu.play"), "Play") << "no keyboard wording: the plain text";
    strings.language = "zh";
    EXPECT_NE(strings.text("help.text3").find("E"), std::string::npos) << strings.text("help.text3");
    strings.controls.clear();
    // English has to be set again because touch was taken in English; with the controls cleared,
    // the same plain entry must return.
    strings.language = "en";
    EXPECT_EQ(strings.text("help.text2"), touch);
}

TEST(StringsTest, TheLocaleChoosesTheLanguage) {
    struct Case {
        const char* locale;
        const char* language;
    };
    // The three zh spellings give Chinese whatever follows the language code, while "C", an empty
    // locale and a language without texts here fall to English.
    for (const Case& c : {Case{"zh_CN.UTF-8", "zh"}, Case{"zh-Hans", "zh"}, Case{"zh", "zh"}, Case{"en_US.UTF-8", "en"}, Case{"C", "en"},
                          Case{"", "en"}, Case{"de_DE", "en"}})
        EXPECT_EQ(eb::Strings::languageOfLocale(c.locale), c.language) << c.locale;
}

}  // namespace
}  // namespace game
