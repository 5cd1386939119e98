/*
 * Drains SDL's event queue once a frame and hands the events on: touches and the free mouse go
 * straight to the world's input, bound game keys, look motion and controller events go through
 * DesktopControls, and focus and background changes go to AppLife. Size changes are only noted
 * while draining. Once the queue is empty the screen size is brought up to date, then
 * DesktopControls turns what it gathered into input, and last the mouse capture is set.
 * DesktopEvents itself only forwards to Pump, which holds references to the world and the window,
 * so both must outlive it.
 */
#include "engine/platform/DesktopEvents.h"

#include <cstdlib>
#include <map>

#include <SDL.h>

#include "engine/core/DebugDraw.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/AppLife.h"
#include "engine/platform/DesktopControls.h"
#include "engine/platform/GameControllers.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/KeyBindings.h"
#include "engine/platform/SafeArea.h"
#include "engine/platform/Window.h"

namespace eb {

// Turns window events into the game's touches and keys.
class DesktopEvents::Pump {
public:
    Pump(World& world, Window& window, bool keepScreen) : world_(world), window_(window), keepScreen_(keepScreen) {
        // The callback captures this, so the destructor has to clear it: Haptics belongs to the
        // world, which outlives the pump, and a later vibrate() would call into a destroyed
        // object.
        world_.system<Haptics>().rumble = [this](int milliseconds, float strength) { controllers_.rumble(milliseconds, strength); };
    }
    ~Pump() { world_.system<Haptics>().rumble = nullptr; }

    bool pump() {  // false once the window was closed
        SDL_Event e;
        bool open = true;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                // Closing does not cut the drain short: the events behind it are still handled and
                // the controls applied once more before false is returned.
                case SDL_QUIT: open = false; break;
                case SDL_WINDOWEVENT: windowEvent(e.window); break;
                case SDL_DISPLAYEVENT:  // a phone turned to the other landscape keeps its size
                    if (e.display.event == SDL_DISPLAYEVENT_ORIENTATION) screenChanged_ = true;
                    break;
                case SDL_APP_WILLENTERBACKGROUND:
                case SDL_APP_DIDENTERBACKGROUND:
                case SDL_APP_WILLENTERFOREGROUND:
                case SDL_APP_DIDENTERFOREGROUND:
                case SDL_APP_LOWMEMORY: appEvent(e.type); break;
                case SDL_KEYDOWN:
                case SDL_KEYUP: key(e.key); break;
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP: finger(e.tfinger); break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP: mouseButton(e.button); break;
                case SDL_MOUSEMOTION: mouseMotion(e.motion); break;
                default: controllers_.handle(e, controls_); break;
            }
        }
        // The size comes first, so SafeArea and apply() already work with this frame's screen.
        // However many resize events one drain held, SafeArea is asked once.
        followWindowSize();
        if (screenChanged_) {  // the cut-out may be at another edge now
            screenChanged_ = false;
            if (auto* area = world_.findSystem<SafeArea>()) area->screenChanged();
        }
        controls_.apply(world_);
        // Decided anew each frame rather than on an event, because it depends on the world's
        // state, which can change without any window event.
        window_.setMouseCaptured(controls_.wantsPointerCaptured(world_));
        if (window_.mouseCaptured()) {  // a finger the free mouse held must not stay down unseen
            if (world_.input.isHeld(kMouseFinger)) world_.input.release(kMouseFinger);
            controls_.lookDragEnd();
        }
        return open;
    }

    void followWindowSize() {
        const glm::ivec2 size = window_.pixelSize();
        // A zero size leaves the last good screen in place, so no zero width or height reaches the
        // world from here.
        if (!keepScreen_ && size.x > 0 && size.y > 0) {
            world_.screen.width = size.x;
            world_.screen.height = size.y;
        }
    }

private:
    // The window's own events: at a desktop a lost focus or a minimised window is the phone's
    // background, so nothing stays held and the game waits on its pause menu.
    void windowEvent(const SDL_WindowEvent& w) {
        // One minimise can bring both a focus loss and a minimise event, and the return both of
        // the others, so goAway() and enterForeground() may run twice in a row.
        switch (w.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED: goAway(); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED: world_.system<AppLife>().enterForeground(); break;
            case SDL_WINDOWEVENT_SIZE_CHANGED: screenChanged_ = true; break;
            default: break;
        }
    }

    void appEvent(Uint32 type) {
        auto& life = world_.system<AppLife>();
        switch (type) {
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND: goAway(); break;
            case SDL_APP_DIDENTERFOREGROUND: life.enterForeground(); break;
            case SDL_APP_LOWMEMORY: life.lowMemory(); break;
            default: break;  // will-enter-foreground: wait until it is there
        }
    }

    // The virtual fingers are let go first; cancelAll() then clears what is left in the input,
    // real touches and the mouse's finger included, since their up events may not arrive while the
    // game is away.
    void goAway() {
        controls_.releaseAll();
        world_.system<AppLife>().enterBackground();
        // A bot's or a recording's run goes on, but no finger of the desktop's stays down.
        world_.input.cancelAll();
    }

    // SDL repeats key-down events while a key is held, so the keys that switch something act on
    // the first press alone; otherwise holding one would flip it back and forth.
    void key(const SDL_KeyboardEvent& k) {
        if (k.keysym.sym == SDLK_AC_BACK) {  // the phone's back button
            if (k.type == SDL_KEYDOWN && !k.repeat) world_.input.pressBackKey();
            return;
        }
        // Looked up by the name of the key in the current layout, not by its place on the
        // keyboard.
        const KeyBinding* binding = KeyBindings::find(SDL_GetKeyName(k.keysym.sym));
        if (!binding) return;
        if (binding->action == KeyAction::Fullscreen) {
            if (k.type == SDL_KEYDOWN && !k.repeat) window_.toggleFullscreen();
            return;
        }
        // Its key-up is not passed on, so DesktopControls sees exactly one call per press.
        if (binding->action == KeyAction::FreePointer) {
            if (k.type == SDL_KEYDOWN && !k.repeat) controls_.keyDown(binding->action);
            return;
        }
        if (binding->action == KeyAction::Debug) {
            if (k.type == SDL_KEYDOWN && !k.repeat) {
                auto& debug = world_.system<DebugDraw>();
                debug.setEnabled(!debug.enabled());
            }
            return;
        }
        // Repeats do get through here, so keyDown() is called again and again for a key that is
        // already down.
        if (k.type == SDL_KEYDOWN)
            controls_.keyDown(binding->action);
        else
            controls_.keyUp(binding->action);
    }

    void finger(const SDL_TouchFingerEvent& f) {
        if (f.touchId == SDL_MOUSE_TOUCHID) return;  // made from the mouse; we map the mouse ourselves
        // Stays set for the rest of the run: from the first real touch on, the left button no
        // longer presses a finger.
        touchSeen_ = true;
        const glm::vec2 p = DesktopControls::touchToPixels(f.x, f.y, world_.screen);
        if (f.type == SDL_FINGERDOWN) {
            world_.input.press(fingerId(f.fingerId), p);
        } else if (f.type == SDL_FINGERMOTION) {
            world_.input.moveTo(fingerId(f.fingerId), p);
        } else {
            // The id is looked up before the entry is erased; erasing it frees the number for the
            // next finger.
            world_.input.release(fingerId(f.fingerId));
            fingers_.erase(f.fingerId);
        }
    }

    // Gives a finger the lowest number from 1 up that no other finger holds, and the same number
    // until it lifts. With 1 and 3 in use, 1 is found taken, 2 is free, and the new finger becomes
    // 2.
    int fingerId(SDL_FingerID id) {
        if (auto it = fingers_.find(id); it != fingers_.end()) return it->second;
        int next = 1;  // 0 is the mouse's
        for (bool taken = true; taken; ++next) {
            taken = false;
            for (const auto& [sdl, ours] : fingers_)
                if (ours == next) taken = true;
            if (!taken) break;
        }
        fingers_[id] = next;
        return next;
    }

    glm::vec2 mousePixels(int x, int y) const {
        // Points to the window's pixels, to a fraction of it, to the game's screen (which a kept
        // screen makes other than the window's).
        const glm::vec2 scale = window_.pixelsPerPoint();
        // For example, at 2 pixels per point in a 1280 point wide window, x = 640 becomes 1280 of
        // 2560 pixels, the fraction 0.5, and so the middle of the game's screen whatever its
        // width.
        const float px = static_cast<float>(x) * scale.x, py = static_cast<float>(y) * scale.y;
        const glm::ivec2 drawable = window_.pixelSize();
        const float w = static_cast<float>(drawable.x), h = static_cast<float>(drawable.y);
        return DesktopControls::touchToPixels(w > 0 ? px / w : 0, h > 0 ? py / h : 0, world_.screen);
    }

    void mouseButton(const SDL_MouseButtonEvent& b) {
        // SDL also makes mouse events from touches; finger() has already handled those, and taking
        // them here would press twice.
        if (b.which == SDL_TOUCH_MOUSEID) return;
        // Button releases are swallowed while captured, which is why pump() lets go of the mouse's
        // finger and ends the drag as soon as capture is on.
        if (window_.mouseCaptured()) {  // looking: the button taps where the view points
            if (b.button == SDL_BUTTON_LEFT && b.type == SDL_MOUSEBUTTONDOWN) controls_.tapCentre();
            return;
        }
        const glm::vec2 p = mousePixels(b.x, b.y);
        if (b.button == SDL_BUTTON_RIGHT) {
            if (b.type == SDL_MOUSEBUTTONDOWN)
                controls_.lookDragBegin(p);
            else
                controls_.lookDragEnd();
            return;
        }
        // The mouse is one finger while no touch screen is in use.
        if (b.button != SDL_BUTTON_LEFT || touchSeen_) return;
        if (b.type == SDL_MOUSEBUTTONDOWN)
            world_.input.press(kMouseFinger, p);
        else
            world_.input.release(kMouseFinger);
    }

    void mouseMotion(const SDL_MouseMotionEvent& m) {
        if (m.which == SDL_TOUCH_MOUSEID) return;
        if (window_.mouseCaptured()) {
            // A captured pointer has no useful position, so only the relative motion counts.
            controls_.mouseLook({static_cast<float>(m.xrel), static_cast<float>(m.yrel)});
            return;
        }
        const glm::vec2 p = mousePixels(m.x, m.y);
        controls_.lookDragMove(p);
        // Without the held check, merely hovering would move a finger that is not down.
        if (!touchSeen_ && world_.input.isHeld(kMouseFinger)) world_.input.moveTo(kMouseFinger, p);
    }

    static constexpr int kMouseFinger = 0;
    World& world_;
    Window& window_;
    bool keepScreen_;
    DesktopControls controls_;
    GameControllers controllers_;
    // SDL's finger ids to the game's small ones, for the fingers now down.
    std::map<SDL_FingerID, int> fingers_;
    bool touchSeen_ = false;
    bool screenChanged_ = false;  // the window's size or the display's orientation changed
};

DesktopEvents::DesktopEvents(World& world, Window& window, bool keepScreen)
    : pump_(std::make_unique<Pump>(world, window, keepScreen)) {
    // Sets the screen before the first pump(), so a scene loaded in between is laid out for the
    // real size.
    pump_->followWindowSize();
}

// Defined here because unique_ptr needs the complete Pump to delete it.
DesktopEvents::~DesktopEvents() = default;

bool DesktopEvents::pump() { return pump_->pump(); }

void DesktopEvents::followWindowSize() { pump_->followWindowSize(); }

// Reads nothing but the environment, so it can be asked before SDL is started. A variable that is
// set but empty counts as not set; either display variable alone is enough.
std::string displayProblem() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && std::string(driver) == "offscreen") return {};
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((x && *x) || (wayland && *wayland)) return {};
    return "no display found (DISPLAY is not set)";
}

}  // namespace eb
