#pragma once
// Draws the world each frame: every camera's view of the mesh renderers, lit by the ambient,
// the spot lights and the point lights, with the scene's fog; then the screen-space GUI
// (GUI textures, GUI texts, text labels) over it; then the immediate-mode GUI.
//
// The app installs it (world.system<Renderer>()) once a GL context is current and calls
// start(); headless runs have none. Frames are drawn into an image of the screen's size that
// present() copies to the window, so screenshots read exactly what was drawn.

#include <memory>

#include "engine/core/WorldSystem.h"
#include "engine/render/Image.h"

namespace eb {

class Renderer : public WorldSystem {
public:
    SystemPhase phase() const override { return SystemPhase::Render; }
    explicit Renderer(World& world);
    ~Renderer() override;

    // Setting up and shutting down; both need the GL context current.
    bool start(bool gles = false);  // false, logged, when the GL objects cannot be made
    void stop();                    // before the context goes; start() may follow
    bool started() const;
    void setPresentToWindow(bool on);  // copy each frame to the window (default on)

    // Frame hooks
    void render() override;
    void present() override;

    // Reading back
    Image readPixels() const;  // the last frame, rows from the top
    void finish() const;       // waits until the GPU has drawn everything (benchmarks)

    struct Stats {
        int drawCalls = 0;
        int triangles = 0;
        int guiQuads = 0;
    };
    const Stats& stats() const;

    // Whether the shaders build for GLES 3.0 too (in a context that accepts them); the
    // compiler's message in error when not.
    static bool checkGlesShaders(std::string& error);

private:
    struct Gl;
    std::unique_ptr<Gl> gl_;
};

}  // namespace eb
