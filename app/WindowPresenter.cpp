#include "app/WindowPresenter.h"

#include <dlfcn.h>

#include <filesystem>

#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_sdl.h>

#include "app/InputDriver.h"
#include "engine/audio/Audio.h"
#include "engine/core/DebugDraw.h"
#include "engine/core/World.h"
#include "engine/platform/DesktopEvents.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/UserSettings.h"
#include "engine/render/DebugWindows.h"
#include "engine/render/ImGuiImmediateGui.h"
#include "engine/render/Renderer.h"
#include "game/GameInfo.h"

namespace app {
namespace {

// SDL and the GL driver load the system's libraries (Mesa's software renderer, X11) while the
// window opens and unload them as it closes; the leak checker then cannot name the memory they
// keep for the process's life, so no suppression (tests/app/lsan-window.supp) could match it.
// Loaded first and kept to the end, they are named. A library that is not there is skipped.
void keepSystemLibrariesLoaded() {
    for (const char* lib : {"libGLX_mesa.so.0", "libEGL_mesa.so.0", "libgallium_dri.so", "swrast_dri.so",
                            "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
}

}  // namespace

WindowPresenter::WindowPresenter(const Options& options) : options_(options) {}

WindowPresenter::~WindowPresenter() = default;

bool WindowPresenter::open(eb::World& world, bool keepScreen) {
    keepScreen_ = keepScreen;
    keepSystemLibrariesLoaded();
    std::string error;
    if (!window_.open({game::kTitle, options_.width, options_.height, options_.fullscreen, false, options_.gles}, error)) {
        world.log.error(error);
        return false;
    }
    events_ = std::make_unique<eb::DesktopEvents>(world, window_, keepScreen);
    eb::Renderer& renderer = world.system<eb::Renderer>();
    // The settings folder keeps the built shader programs too: the next launch draws sooner.
    const std::string folder = !options_.keepSettings          ? std::string()
                               : options_.settingsFolder.empty() ? eb::UserSettings::userFolder(world.log)
                                                                 : options_.settingsFolder;
    if (!folder.empty()) renderer.keepProgramsIn((std::filesystem::path(folder) / "shader-cache").string());
    if (!renderer.start(window_.gles())) {
        shutDown(world);
        return false;
    }
    rendering_ = true;
    if (auto* gui = dynamic_cast<eb::ImGuiImmediateGui*>(&world.gui())) {
        gui->makeCurrent();
        ImGui_ImplSDL2_InitForOpenGL(static_cast<SDL_Window*>(window_.sdlWindow()), window_.glContext());
        gui->platformNewFrame = [] { ImGui_ImplSDL2_NewFrame(); };
        imgui_ = true;
    }
    world.system<eb::UrlOpener>().backend = [](const std::string& address) { return SDL_OpenURL(address.c_str()) == 0; };
    world.system<eb::Audio>().openDevice();  // headless runs stay on the silent device
    if (!folder.empty()) world.system<eb::UserSettings>().keepIn(folder);
    return true;
}

bool WindowPresenter::beginFrame(eb::World& world) {
    auto& debug = world.system<eb::DebugDraw>();
    const bool debugWas = debug.enabled();
    const bool open = events_->pump();
    // The debug key switched the debug lines: the debug windows go with them.
    if (debug.enabled() != debugWas) world.system<eb::DebugWindows>().setShown(debug.enabled());
    if (keepScreen_) {
        const glm::ivec2 pixels = window_.pixelSize();
        world.system<eb::Renderer>().setWindowPixels(pixels.x, pixels.y);
    }
    return open;
}

void WindowPresenter::endFrame(eb::World&) {
    ++drawn_;
    window_.swap();
}

void WindowPresenter::close(eb::World& world, const FrameCost&, RunReport& report) {
    const std::string& shot = options_.screenshot;
    if (!shot.empty() && rendering_) {
        if (drawn_ == 0) {
            // A blank picture would pass for a frame.
            world.log.error("no frame was drawn; the screenshot " + shot + " is not written");
            report.fail();
        } else if (world.system<eb::Renderer>().readPixels().writePng(shot, world.log)) {
            world.log.info("screenshot of frame " + std::to_string(drawn_) + " written to " + shot);
        } else {
            report.fail();
        }
    }
    shutDown(world);
}

void WindowPresenter::shutDown(eb::World& world) {
    world.system<eb::UrlOpener>().backend = nullptr;
    if (imgui_) {
        if (auto* gui = dynamic_cast<eb::ImGuiImmediateGui*>(&world.gui())) {
            gui->makeCurrent();
            gui->platformNewFrame = nullptr;
        }
        ImGui_ImplSDL2_Shutdown();
        imgui_ = false;
    }
    if (rendering_) world.system<eb::Renderer>().stop();
    rendering_ = false;
    events_.reset();
    window_.close();
}

}  // namespace app
