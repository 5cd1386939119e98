// The object browser's field editor, run headless: a click on a field's control changes the field.

#include "engine/render/ObjectBrowserWindow.h"

#include <memory>

#include <gtest/gtest.h>
#include <imgui.h>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/render/DebugWindows.h"
#include "engine/render/ImGuiImmediateGui.h"
#include "engine/testing/TestWorld.h"

namespace eb {
namespace {

class Lamp : public Component {
public:
    bool lit = false;
    float brightness = 0.5f;
    void fields(FieldVisitor& f) override {
        f.field("lit", lit);
        f.field("brightness", brightness);
    }
};

TEST(ObjectBrowserWindowTest, AClickOnAFieldsCheckboxChangesTheField) {
    TestWorld t;
    t.world.setGui(std::make_unique<ImGuiImmediateGui>(t.world));
    Lamp& lamp = t.world.create("Lamp").add<Lamp>();
    auto& windows = t.world.system<DebugWindows>();
    windows.setShown(true);
    ImVec2 first{0, 0};
    windows.add("Edit", [&] {
        ImGui::SetWindowPos(ImVec2(10, 10));
        first = ImGui::GetCursorScreenPos();  // where the first field's control goes
        editFields(lamp);
    });
    t.step(2);  // a new window takes a frame to be sized and shown
    ASSERT_GT(first.x, 0.0f);
    // A finger on the box of "lit" (the GUI's y runs down from the top, the touches' up).
    t.press(0, {first.x + 6, static_cast<float>(t.world.screen.height) - (first.y + 6)});
    t.step(2);
    t.release(0);
    t.step(2);
    EXPECT_TRUE(lamp.lit);
    EXPECT_EQ(lamp.brightness, 0.5f);  // the other field untouched
}

TEST(ObjectBrowserWindowTest, TheObjectBrowserDrawsTheSceneWhileShown) {
    TestWorld t;
    auto gui = std::make_unique<ImGuiImmediateGui>(t.world);
    ImGuiImmediateGui& imgui = *gui;
    t.world.setGui(std::move(gui));
    t.world.create("Player").add<Lamp>();
    t.world.create("Other");
    addObjectBrowserWindow(t.world);
    t.step();
    const int hidden = imgui.lastCommandCount();
    t.world.system<DebugWindows>().setShown(true);
    t.step(2);
    EXPECT_GT(imgui.lastCommandCount(), hidden);
}

}  // namespace
}  // namespace eb
