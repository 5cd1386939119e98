#pragma once
// What shows a session's frames: a window (WindowPresenter) or nothing (HeadlessPresenter).
// It opens before the first scene loads, so layouts see the real screen; it takes the
// platform's events before each frame and shows the frame after it; it closes after the last.
// See app/Session.h.

#include <string>

namespace eb {
class World;
}

namespace app {

struct RunReport;

// The cost of the frames a session ran.
struct FrameCost {
    int frames = 0;
    double meanMicros = 0;
    double worstMicros = 0;
};
std::string describe(const FrameCost& cost);  // "frames run: 30, mean frame: 41.0 us, worst frame: ..."

class Presenter {
public:
    virtual ~Presenter() = default;

    virtual bool windowed() const = 0;  // a window's frames take the time they take, unless --dt says
    virtual bool open(eb::World& world, bool keepScreen) = 0;  // false, logged: the run cannot go on
    virtual bool beginFrame(eb::World& world) = 0;  // the platform's events; false once the window closed
    virtual void endFrame(eb::World&) {}            // shows the frame
    virtual void close(eb::World& world, const FrameCost& cost, RunReport& report) = 0;
};

}  // namespace app
