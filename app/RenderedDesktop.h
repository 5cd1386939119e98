#pragma once
// The windowed game: the platform's desktop loop with the renderer and the GUI's ImGui backend
// wired to its window, and the screenshot of the last frame when asked for.

#include <string>

#include "engine/platform/DesktopLoop.h"

namespace eb {
class World;
}

namespace app {

struct Options;

// The window the command line asks for: the game's title, size, full screen, GLES and frames.
eb::DesktopOptions desktopOptions(const Options& options);

// Runs the loop (see eb::runDesktop) drawing with the renderer; with a screenshot file, the
// last drawn frame is written there (no frame drawn: an error and exit code 1, never a blank
// picture). Returns the process's exit code.
int runRenderedDesktop(eb::World& world, eb::DesktopOptions options, const std::string& screenshot);

}  // namespace app
