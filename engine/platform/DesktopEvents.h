#pragma once
// The desktop's (and the phone's) events, taken once per frame before the world steps: the
// touch screen, the mouse as one finger (its right button drags the look), keys and game
// controllers become the game's input; the window's and the app's own events (closing, focus,
// size, going to the background) are handled in one place, windowEvent() and appEvent(). A new
// window size or display orientation asks the world's SafeArea, if it has one, again.

#include <memory>
#include <string>

namespace eb {

class Window;
class World;

class DesktopEvents {
public:
    // With keepScreen the game's screen stays the one it has (a bot's fixed screen) and the
    // window shows it scaled; otherwise the screen is the window's drawable, followed as it
    // changes.
    DesktopEvents(World& world, Window& window, bool keepScreen = false);
    ~DesktopEvents();

    bool pump();  // every waiting event; false once the window was closed
    void followWindowSize();

private:
    class Pump;
    std::unique_ptr<Pump> pump_;
};

// Why a window cannot be had, or empty when it can (a display or SDL's offscreen driver).
std::string displayProblem();

}  // namespace eb
