// The menu's options screen from its scene file: the settings' buttons step their choices and
// show them, and the screen goes back to the main buttons.

#include <gtest/gtest.h>

#include "engine/gui/GuiText.h"
#include "engine/platform/UserSettings.h"
#include "game/player/SaveSensitivityData.h"
#include "tests/game/menus/MenuFileFixture.h"

namespace game {
namespace {

class MenuOptionsTest : public MenuFileTest {
protected:
    void SetUp() override {
        // The value is static and outlives a test, so it must be cleared before the base loads the
        // scenes; the 150 expected below is that of a first run.
        SaveSensitivityData::sliderValue = 0;
        MenuFileTest::SetUp();
        // The intro holds the input, so it has to end before a tap can reach a button. The limit
        // of 1800 steps, 30 seconds at 60 a second, keeps a video that never ends from hanging the
        // test.
        for (int i = 0; i < 60 * 30 && shown("video1"); ++i) t.step();
    }
    void TearDown() override { SaveSensitivityData::sliderValue = 0; }
    std::string label(const std::string& name) { return find(name).get<eb::GuiText>()->text; }
    eb::SettingsValues& settings() { return t.world.system<eb::UserSettings>().values; }
};

TEST_F(MenuOptionsTest, EachChoiceStepsItsSettingAndShowsIt) {
    t.tap(0, middleOf("OptionsButton"));
    ASSERT_TRUE(shown("OptionsMenu"));
    EXPECT_FALSE(shown("MenuButtons"));
    t.step();
    EXPECT_EQ(SaveSensitivityData::sliderValue, 150) << "the sensitivity slider is on screen, at the first run's value";
    struct Step {
        const char* button;
        const char* shows;
    };
    // Each row taps once and continues from the row before. Every setting comes full circle, the
    // frame rate going from None through 30, 60 and 120 back to None.
    const Step steps[] = {{"invertChoice", "On"},           {"invertChoice", "Off"},          {"languageChoice", "中文"},
                          {"languageChoice", "English"},    {"frameRateChoice", "30 a second"}, {"frameRateChoice", "60 a second"},
                          {"frameRateChoice", "120 a second"}, {"frameRateChoice", "None"}};
    for (const Step& s : steps) {
        t.tap(0, middleOf(s.button));
        t.step();
        EXPECT_EQ(label(s.button), s.shows) << s.button;
    }
    // One more tap on each, from where the circle closed, moves it to its first other choice; this
    // time the stored values are checked, not the labels.
    t.tap(0, middleOf("invertChoice"));
    t.tap(0, middleOf("languageChoice"));
    t.tap(0, middleOf("frameRateChoice"));
    EXPECT_TRUE(settings().invertY);
    EXPECT_EQ(settings().language, "zh");
    EXPECT_EQ(settings().frameRateCap, 30);
    t.tap(0, middleOf("optionsBackButton"));
    EXPECT_FALSE(shown("OptionsMenu"));
    EXPECT_TRUE(shown("MenuButtons"));
}

}  // namespace
}  // namespace game
