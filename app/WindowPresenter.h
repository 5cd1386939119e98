#pragma once
// A window: a resizable, high-DPI window with its GL context, the renderer and the GUI's ImGui
// backend drawing into it, sound on the real device, its events as the game's input
// (eb::DesktopEvents), and the player's settings kept (--settings). Frames take real time unless --dt says; with --screenshot the last
// drawn frame is written to the file when it closes (no frame drawn: an error, never a blank
// picture).

#include <memory>

#include "app/Options.h"
#include "app/Presenter.h"
#include "engine/platform/Window.h"

namespace eb {
class DesktopEvents;
}

namespace app {

class WindowPresenter : public Presenter {
public:
    explicit WindowPresenter(const Options& options);
    ~WindowPresenter() override;

    bool windowed() const override { return true; }
    bool open(eb::World& world, bool keepScreen) override;
    bool beginFrame(eb::World& world) override;
    void endFrame(eb::World& world) override;
    void close(eb::World& world, const FrameCost& cost, RunReport& report) override;

private:
    void shutDown(eb::World& world);

    Options options_;
    eb::Window window_;
    std::unique_ptr<eb::DesktopEvents> events_;
    bool keepScreen_ = false;
    bool rendering_ = false;
    bool imgui_ = false;
    int drawn_ = 0;
};

}  // namespace app
