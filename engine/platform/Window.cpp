/*
 * Opens an SDL window with a GL context and takes both down again. open() starts SDL's video, then
 * makes the window, then the context, and close() undoes whichever of these steps were reached, in
 * reverse. The other methods work on the handles in Impl, and most do nothing or give a neutral
 * answer when there is no window.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

namespace eb {

// Keeps SDL's types out of the header. sdlStarted records that SDL_InitSubSystem succeeded, so
// close() pairs it with exactly one quit; captured is the mouse mode last put in force, not the
// one last asked for.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool gles = false;
    bool sdlStarted = false;
    bool captured = false;
};

Window::Window() : impl_(std::make_unique<Impl>()) {}
Window::~Window() { close(); }

// Drops an already open window first. Each failure fills error and leaves no window or context
// behind.
bool Window::open(const Options& options, std::string& error) {
    close();
    // Touches stay touches and the mouse stays the mouse; we make one finger of the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The phone's back button then arrives as a key, the "AC Back" of KeyBindings, instead of
    // leaving the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // Tells SDL not to ask an X11 window manager to switch its compositor off for this window.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("the window system did not start: ") + SDL_GetError();
        return false;
    }
    impl_->sdlStarted = true;
#if defined(__ANDROID__)
    impl_->gles = true;
#else
    impl_->gles = options.gles;
#endif
    // The attributes have to be set before the window is created, because SDL picks the window's
    // pixel format from them.
    if (impl_->gles) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the renderer draws into its own frame image
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // The desktop kind of full screen takes the desktop's size and leaves the display mode alone.
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    impl_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                     options.height, flags);
    if (!impl_->window) {
        error = std::string("no window could be made: ") + SDL_GetError();
        close();
        return false;
    }
    impl_->context = SDL_GL_CreateContext(impl_->window);
    if (!impl_->context) {
        error = std::string(impl_->gles ? "no OpenGL ES 3.0" : "no OpenGL 3.3") + " context could be made: " + SDL_GetError();
        close();
        return false;
    }
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    // A shown window waits for the display's refresh at each swap; a hidden one runs without
    // waiting.
    SDL_GL_SetSwapInterval(options.hidden ? 0 : 1);
    return true;
}

// The window itself survives. The old context is released and deleted before the new one is made,
// with the attributes open() set. After a failure isOpen() is still true but glContext() is null,
// and the caller has to rebuild its GL objects after a success.
bool Window::remakeContext(std::string& error) {
    if (!impl_->window) {
        error = "the window is not open: it has no GL context to remake";
        return false;
    }
    SDL_GL_MakeCurrent(impl_->window, nullptr);
    if (impl_->context) SDL_GL_DeleteContext(impl_->context);
    impl_->context = SDL_GL_CreateContext(impl_->window);
    if (!impl_->context) {
        error = std::string("no new GL context could be made: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    return true;
}

// The mouse is let go while the window still exists, and the context goes before its window.
// Clearing each handle and flag makes a second call harmless, which open() and the destructor rely
// on.
void Window::close() {
    if (impl_->captured) SDL_SetRelativeMouseMode(SDL_FALSE);
    impl_->captured = false;
    if (impl_->context) SDL_GL_DeleteContext(impl_->context);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    impl_->context = nullptr;
    impl_->window = nullptr;
    if (impl_->sdlStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    impl_->sdlStarted = false;
}

bool Window::isOpen() const { return impl_->window != nullptr; }
bool Window::gles() const { return impl_->gles; }

// Zero by zero when no window is open.
glm::ivec2 Window::pixelSize() const {
    int w = 0, h = 0;
    if (impl_->window) SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return {w, h};
}

// A window 1280 points wide with a drawable of 2560 pixels gives 2. A missing window or a zero
// size gives 1, so nothing is divided by zero.
glm::vec2 Window::pixelsPerPoint() const {
    int w = 0, h = 0;
    if (!impl_->window) return {1, 1};
    SDL_GetWindowSize(impl_->window, &w, &h);
    const glm::ivec2 pixels = pixelSize();
    return {w > 0 ? static_cast<float>(pixels.x) / static_cast<float>(w) : 1.0f,
            h > 0 ? static_cast<float>(pixels.y) / static_cast<float>(h) : 1.0f};
}

void Window::toggleFullscreen() {
    if (!impl_->window) return;
    // The desktop flag includes SDL's plain full-screen bit, so either kind of full screen counts
    // as full here.
    const bool full = (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(impl_->window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Window::setMouseCaptured(bool captured) {
    if (!impl_->window) return;
    const Uint32 flags = SDL_GetWindowFlags(impl_->window);
    // Without the focus a request to capture becomes a release. It is not remembered, so the
    // caller has to ask again once the focus is back.
    if ((flags & SDL_WINDOW_HIDDEN) || !(flags & SDL_WINDOW_INPUT_FOCUS)) captured = false;
    if (captured == impl_->captured) return;
    // Refused (no relative mode on this system): the mouse stays a finger.
    if (SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE) != 0 && captured) return;
    impl_->captured = captured;
}

bool Window::mouseCaptured() const { return impl_->captured; }

void Window::swap() {
    if (impl_->window) SDL_GL_SwapWindow(impl_->window);
}

// Handed out untyped so that the header needs no SDL; null while closed, and still owned by this
// class.
void* Window::sdlWindow() const { return impl_->window; }
void* Window::glContext() const { return impl_->context; }

}  // namespace eb
