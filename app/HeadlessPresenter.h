#pragma once
// No window: frames are stepped as fast as they run, at a fixed frame time, on the screen the
// world has (1920 × 1080) or the one --size gives; the frames' cost is reported at the end.

#include "app/Options.h"
#include "app/Presenter.h"

namespace app {

class HeadlessPresenter : public Presenter {
public:
    explicit HeadlessPresenter(const Options& options) : options_(options) {}

    bool windowed() const override { return false; }
    bool open(eb::World& world, bool keepScreen) override;
    bool beginFrame(eb::World&) override { return true; }
    void close(eb::World& world, const FrameCost& cost, RunReport& report) override;

private:
    Options options_;
};

}  // namespace app
