// Debug windows on the ImGui GUI, run headless: filled while shown, skipped while hidden.

#include "engine/render/DebugWindows.h"

#include <memory>

#include <gtest/gtest.h>
#include <imgui.h>

#include "engine/render/FrameStatsWindow.h"
#include "engine/render/ImGuiImmediateGui.h"
#include "engine/testing/TestWorld.h"

namespace eb {
namespace {

// Runs DebugWindows on a real ImGui GUI without a screen, and counts how often the fill functions
// are called as the world steps. A GUI is given to the world first, windows are added with a title
// and a fill function, and setShown() decides whether stepping fills them. Drawing is judged by
// the GUI's number of draw commands, compared with a count taken while nothing was shown.
TEST(DebugWindowsTest, WindowsAreFilledOncePerFrameWhileShown) {
    TestWorld t;
    auto gui = std::make_unique<ImGuiImmediateGui>(t.world);
    // Taken before the pointer is moved into the world; the object itself stays where it is.
    ImGuiImmediateGui& imgui = *gui;
    t.world.setGui(std::move(gui));
    auto& windows = t.world.system<DebugWindows>();
    int stats = 0, twin = 0;
    const int statsId = windows.add("Stats", [&] {
        ++stats;
        ImGui::Text("frame %ld", t.world.time.frameCount);
    });
    windows.add("Stats", [&] { ++twin; });  // the same title is a window of its own
    t.step(3);
    EXPECT_EQ(stats, 0);
    const int hiddenCommands = imgui.lastCommandCount();

    windows.setShown(true);
    t.step(3);
    EXPECT_EQ(stats, 3);
    EXPECT_EQ(twin, 3);
    EXPECT_GT(imgui.lastCommandCount(), hiddenCommands);  // they drew something

    windows.remove(statsId);
    t.step();
    EXPECT_EQ(stats, 3);
    // Three fills from before and one from this step: removing one window leaves its namesake
    // alone.
    EXPECT_EQ(twin, 4);
    EXPECT_EQ(windows.count(), 1u);
}

TEST(DebugWindowsTest, AWindowMayRemoveItselfWhileItIsFilled) {
    TestWorld t;
    t.world.setGui(std::make_unique<ImGuiImmediateGui>(t.world));
    auto& windows = t.world.system<DebugWindows>();
    windows.setShown(true);
    int id = 0, fills = 0;
    // The function holds id by reference, so when it runs it sees the number that add() returned
    // and not the 0 from above.
    id = windows.add("Once", [&] {
        ++fills;
        windows.remove(id);
    });
    t.step(3);
    // One fill in three steps: the window is gone right after the fill that removed it.
    EXPECT_EQ(fills, 1);
    EXPECT_EQ(windows.count(), 0u);
}

// A status window made while little was known (the menu) must show the longer lines of a level.
TEST(DebugWindowsTest, AFittedWindowFollowsItsContentsAFreeOneKeepsItsFirstSize) {
    TestWorld t;
    t.world.setGui(std::make_unique<ImGuiImmediateGui>(t.world));
    auto& windows = t.world.system<DebugWindows>();
    windows.setShown(true);
    bool longLines = false;
    float fittedWidth = 0, freeWidth = 0;
    // The size is read inside the fill function, where ImGui's current window is the one being
    // filled.
    auto fill = [&](float& width) {
        ImGui::Text("%s", longLines ? "a much longer line than the first one, as a level's enemies give" : "short");
        width = ImGui::GetWindowSize().x;
    };
    windows.add("Fitted", [&] { fill(fittedWidth); }, true);
    windows.add("Free", [&] { fill(freeWidth); });
    // ImGui fits a window to contents measured in an earlier frame, so several steps are run for
    // the size to settle.
    t.step(4);
    const float fittedBefore = fittedWidth, freeBefore = freeWidth;
    EXPECT_GT(fittedBefore, 0);
    longLines = true;
    t.step(4);
    EXPECT_GT(fittedWidth, fittedBefore + 100);
    EXPECT_EQ(freeWidth, freeBefore);
}

TEST(DebugWindowsTest, TheFrameWindowDrawsHeadlessWithoutARenderer) {
    TestWorld t;
    auto gui = std::make_unique<ImGuiImmediateGui>(t.world);
    ImGuiImmediateGui& imgui = *gui;
    t.world.setGui(std::move(gui));
    auto& windows = t.world.system<DebugWindows>();
    t.step();
    // The baseline is taken before the frame window is added.
    const int before = imgui.lastCommandCount();
    addFrameStatsWindow(t.world);
    windows.setShown(true);
    t.step(2);
    EXPECT_GT(imgui.lastCommandCount(), before);
}

}  // namespace
}  // namespace eb
