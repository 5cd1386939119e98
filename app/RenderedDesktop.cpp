/*
 * Runs the desktop loop with the renderer and the ImGui platform backend attached through hooks in
 * the options. The opening hook starts the renderer, then the backend; the closing hook saves the
 * screenshot, then shuts them down in the opposite order. The hooks refer to locals of
 * runRenderedDesktop, so they must not be called after it returns.
 */
#include "app/RenderedDesktop.h"

#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_sdl.h>

#include "app/Options.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/DebugWindows.h"
#include "engine/render/ImGuiImmediateGui.h"
#include "engine/render/Renderer.h"
#include "game/GameInfo.h"

namespace app {

int runRenderedDesktop(eb::World& world, eb::DesktopOptions options, const std::string& screenshot) {
    eb::Renderer& renderer = world.system<eb::Renderer>();
    // Null when the world's GUI is of another kind; the ImGui steps are then skipped.
    auto* gui = dynamic_cast<eb::ImGuiImmediateGui*>(&world.gui());
    bool started = false;
    options.windowOpened = [&](eb::Window& window) {
        if (!renderer.start(window.gles())) return false;
        started = true;
        if (gui) {
            gui->makeCurrent();
            ImGui_ImplSDL2_InitForOpenGL(static_cast<SDL_Window*>(window.sdlWindow()), window.glContext());
            gui->platformNewFrame = [] { ImGui_ImplSDL2_NewFrame(); };
        }
        return true;
    };
    // A handler set by the caller is kept, whereas windowOpened and closing are replaced.
    if (!options.debugToggled)
        options.debugToggled = [&world](bool on) { world.system<eb::DebugWindows>().setShown(on); };
    options.closing = [&](int framesDrawn) {
        int code = 0;
        if (!screenshot.empty() && framesDrawn == 0) {
            // The window closed before anything was drawn: a blank picture would pass for a frame.
            world.log.error("no frame was drawn; the screenshot " + screenshot + " is not written");
            code = 1;
        } else if (!screenshot.empty()) {
            // The pixels have to be read before the renderer is stopped below.
            const eb::Image shot = renderer.readPixels();
            if (!shot.writePng(screenshot, world.log))
                code = 1;
            else
                world.log.info("screenshot of frame " + std::to_string(framesDrawn) + " written to " + screenshot);
        }
        if (gui) {
            gui->makeCurrent();
            // Cleared so that no later frame calls into the backend once it is shut down.
            gui->platformNewFrame = nullptr;
            ImGui_ImplSDL2_Shutdown();
        }
        renderer.stop();
        // Keeps the check after runDesktop from stopping the renderer a second time.
        started = false;
        return code;
    };
    const int code = eb::runDesktop(world, options);
    if (started) renderer.stop();  // the run ended before closing() (ready() failed)
    return code;
}

eb::DesktopOptions desktopOptions(const Options& options) {
    eb::DesktopOptions desktop;
    desktop.title = game::kTitle;
    desktop.width = options.width;
    desktop.height = options.height;
    desktop.fullscreen = options.fullscreen;
    desktop.gles = options.gles;
    desktop.frames = options.frames;
    desktop.keepSettings = options.keepSettings;
    desktop.settingsFolder = options.settingsFolder;
    return desktop;
}

}  // namespace app
