#pragma once
// Draws the world each frame: every camera's view of the mesh renderers, lit by the ambient,
// the spot lights and the point lights, with the scene's fog; then the screen-space GUI
// (GUI textures, GUI texts, text labels, movie players) over it, with the debug lines between
// the two; then the immediate-mode GUI and its debug windows.
//
// The app installs it (world.system<Renderer>()) once a GL context is current and calls
// start(); headless runs have none. Frames are drawn into an image of the screen's size that
// present() copies to the window, so screenshots read exactly what was drawn.

#include <memory>
#include <string>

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
    // The context went without a stop(), taking every GL object with it (a phone's system may
    // drop it): with the new context current and before start(), the renderer forgets its
    // objects. start() then makes them again from what the CPU side keeps (meshes, pictures,
    // fonts, movie frames).
    void contextLost();
    bool started() const;
    std::string glVersion() const;  // the context's GL_VERSION ("OpenGL ES 3.0 Mesa ..."); empty unstarted
    void setPresentToWindow(bool on);  // copy each frame to the window (default on)
    // Built shader programs are kept in this folder between launches (ProgramCache.h); empty:
    // none are (the default). Before start().
    void keepProgramsIn(const std::string& folder);
    // The window's drawable when it is not the screen's size (a fixed screen shown in any
    // window): the frame is scaled to fill it. {0, 0}: the screen's size.
    void setWindowPixels(int width, int height);

    // Frame and scene hooks
    void render() override;
    void present() override;
    void sceneLoaded() override;  // pictures no longer drawn give up their GPU copies

    // Reading back
    Image readPixels() const;  // the last frame, rows from the top
    void finish() const;       // waits until the GPU has drawn everything (benchmarks)

    struct Stats {
        int drawCalls = 0;     // every draw of the frame
        int triangles = 0;     // of the scene's meshes
        int guiQuads = 0;
        int guiDrawCalls = 0;  // of the screen-space GUI and the debug lines
    };
    const Stats& stats() const;

    // GPU copies held now. A mesh's copy goes when the mesh's last holder does, a movie
    // player's texture with the player, a picture's at the second scene load it was not drawn in.
    struct GpuCounts {
        int meshes = 0;
        int textures = 0;  // pictures, font atlases and movie frames
    };
    GpuCounts gpuCounts() const;

    // Whether the shaders build for GLES 3.0 too (in a context that accepts them); the
    // compiler's message in error when not.
    static bool checkGlesShaders(std::string& error);

private:
    void hookGui();

    struct Gl;
    std::shared_ptr<Gl> gl_;  // shared so the GUI's texture hook can hold it weakly
};

}  // namespace eb
