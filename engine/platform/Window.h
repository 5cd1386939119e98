#pragma once
// A window with an OpenGL 3.3 core context, or GLES 3.0 (phones, and desktops when asked). Sizes in pixels are the
// drawable's: on a high-DPI screen more than the window's size in points.

#include <memory>
#include <string>

#include <glm/vec2.hpp>

namespace eb {

class Window {
public:
    struct Options {
        std::string title;
        int width = 1280, height = 720;  // points
        bool fullscreen = false;
        bool hidden = false;
        bool gles = false;  // a GLES 3.0 context instead of desktop GL 3.3 (always on phones)
    };

    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool open(const Options& options, std::string& error);  // its context becomes current
    void close();
    bool isOpen() const;
    bool gles() const;  // the context is GLES

    glm::ivec2 pixelSize() const;       // the drawable
    glm::vec2 pixelsPerPoint() const;   // for mouse positions, which come in points
    void toggleFullscreen();
    // The pointer captured for looking: hidden, held in the window, reporting only motion.
    // Not while the window is hidden or lacks the focus; asking again is free.
    void setMouseCaptured(bool captured);
    bool mouseCaptured() const;
    void swap();
    // Drops the GL context and makes a new one for the same window, current at once: what a
    // phone's system may do to a game in the background. Every GL object goes with the old one.
    bool remakeContext(std::string& error);

    // Platform use (the SDL window and context)
    void* sdlWindow() const;
    void* glContext() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eb
