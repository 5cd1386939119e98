#pragma once
// The desktop game: a resizable, high-DPI window with a GL context and the loop that feeds
// window events to the input, steps the world and shows the frame. What draws into the
// context (the renderer, the GUI's backend) is the app's to wire, through the hooks below.

#include <functional>
#include <string>

namespace eb {

class Window;
class World;

struct DesktopOptions {
    std::string title = "Eight Books";
    int width = 1280;           // window size in points; the screen is its size in pixels
    int height = 720;
    bool fullscreen = false;
    bool hidden = false;        // no window on screen (screenshots, benchmarks)
    bool gles = false;          // an OpenGL ES 3.0 context, as on phones
    int frames = -1;            // stop after this many frames; -1 runs until the window closes
    bool keepSettings = false;  // read and write the player's settings (UserSettings)...
    std::string settingsFolder; // ...in this folder; empty: the user's own
    // Runs once the window and its GL context are open, before ready(): where the app starts
    // what draws into the context. false ends the run with exit code 1.
    std::function<bool(Window& window)> windowOpened;
    // Runs after the last frame while the window and its context still exist (a screenshot,
    // stopping the renderer), given how many frames were drawn; returns the exit code.
    std::function<int(int framesDrawn)> closing;
    // Runs once the window, its screen size and the renderer are ready, before the first
    // frame: where the app loads its first scene, so layouts see the real screen.
    std::function<bool()> ready;
    // The debug key switched the debug drawing (DebugDraw) on or off: the app shows its debug
    // windows with it.
    std::function<void(bool on)> debugToggled;
    // Asked after every frame; false ends the run (the host asked the app to quit).
    std::function<bool()> keepRunning;
};

// Why a window cannot be had, or empty when it can (a display or SDL's offscreen driver).
std::string displayProblem();

// Runs until the window closes or the frames are done; the return is the process's exit code
// (closing()'s, or 1 with the reason logged when the window, windowOpened() or ready() failed).
int runDesktop(World& world, const DesktopOptions& options);

}  // namespace eb
