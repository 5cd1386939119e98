// The GUI the world starts with draws nothing and keeps slider values in range, as the drawn one does.

#include "engine/gui/ImmediateGui.h"

#include <cmath>

#include <gtest/gtest.h>

TEST(ImmediateGuiTest, ASliderKeepsItsValueInRangeAndANonNumberAtTheLeftEnd) {
    eb::ImmediateGui gui;
    const float nan = std::nanf("");
    EXPECT_EQ(gui.horizontalSlider({}, 5000, 10, 600), 600);
    EXPECT_EQ(gui.horizontalSlider({}, 3, 10, 600), 10);
    EXPECT_EQ(gui.horizontalSlider({}, 300, 600, 10), 300);  // ends either way round
    EXPECT_EQ(gui.horizontalSlider({}, nan, 10, 600), 10);
    EXPECT_EQ(gui.horizontalSlider({}, 50, nan, 600), 0);
}
