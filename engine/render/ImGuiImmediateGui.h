#pragma once
// The immediate-mode GUI on Dear ImGui. The pointer is the world's touches (one finger), so it
// works the same with a window, on a phone and headless in tests, where no GL exists: then the
// pass builds its draw lists and nothing draws them.

#include <functional>
#include <memory>
#include <string>

#include "engine/gui/ImmediateGui.h"

namespace eb {

class World;

class ImGuiImmediateGui : public ImmediateGui {
public:
    explicit ImGuiImmediateGui(World& world);
    ~ImGuiImmediateGui() override;

    // The pass (the world calls these around the behaviours' guiPass)
    void beginPass() override;
    void endPass() override;
    // Track and thumb come from skin.horizontalSlider and skin.horizontalSliderThumb. A finger
    // that lands on the rectangle takes the thumb and drags it; the value follows the thumb.
    float horizontalSlider(const GuiRect& rect, float value, float leftValue, float rightValue) override;

    // Hooks
    std::function<void()> platformNewFrame;                  // the window's own new-frame step
    std::function<void*(const std::string&)> textureId;      // a style picture's GPU texture

    // The renderer's side (needs the GL context current)
    void makeCurrent();       // this GUI's ImGui context becomes the current one
    bool enableGl(bool gles); // false when the GL backend cannot start
    void disableGl();
    void renderGl();          // draws the last pass

    // Reading (tests): the number of draw commands the last pass made.
    int lastCommandCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eb
