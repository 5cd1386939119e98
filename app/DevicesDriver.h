#pragma once
// A person plays: the input is what the devices give, taken by the presenter's window with
// its events (headless, there are none), so this driver only names the first scene and the
// run's length.

#include "app/InputDriver.h"
#include "app/Options.h"

namespace app {

class DevicesDriver : public InputDriver {
public:
    explicit DevicesDriver(const Options& options) : scene_(options.scene), screenshot_(!options.screenshot.empty()) {}

    std::string firstScene() const override;  // --scene, else the boot scene
    // Headless: 600 frames; in a window: until it closes, or 10 frames for a screenshot.
    long defaultFrames(bool windowed) const override { return windowed ? (screenshot_ ? 10 : -1) : 600; }
    bool pausesWhenAway() const override { return true; }

private:
    std::string scene_;
    bool screenshot_;
};

}  // namespace app
