#pragma once
// What drives a session's input: the player's devices (DevicesDriver), a recording
// (ReplayDriver) or a bot (BotDriver). The session asks it for its first frame's needs, starts
// it once the first scene is loaded, lets it feed each frame's input before the world steps,
// and ends when it is done. See app/Session.h.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Screen.h"

namespace eb {
class World;
}

namespace app {

struct Options;

// What a run leaves for the command line: lines to print and the exit status.
struct RunReport {
    int status = 0;
    std::vector<std::string> lines;  // for standard output
    std::string refusal;             // why the run could not begin at all (status 2)
    void fail() { status = status ? status : 1; }
};

class InputDriver {
public:
    virtual ~InputDriver() = default;

    // Before the run
    virtual std::string firstScene() const = 0;
    virtual float frameTime() const { return 0; }       // the fixed frame time it plays at; 0: any
    // A screen of its own that the game keeps whatever the window's size (the window shows it
    // scaled); nothing: the window's, or --size headless.
    virtual std::optional<eb::Screen> screen() const { return std::nullopt; }
    virtual long defaultFrames(bool windowed) const = 0;  // when --frames does not say; -1: no end
    virtual bool tracesFromStart() const { return true; }  // false: it starts the trace itself
    virtual void prepare(eb::World&) {}  // before the first scene loads
    // Whether the app going away (background, lost focus) pauses the game: a person's, yes; a
    // recording or a bot keeps its own input and time and plays on.
    virtual bool pausesWhenAway() const { return false; }

    // The run
    virtual void start(eb::World&) {}        // the first scene is loaded; before its first frame
    virtual void beforeFrame(eb::World&) {}  // this frame's input, before the world steps
    virtual bool done() const { return false; }
    virtual void finish(eb::World&, RunReport&) {}  // after the last frame
};

}  // namespace app
