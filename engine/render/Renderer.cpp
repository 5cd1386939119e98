/*
 * Draws each frame into an offscreen framebuffer and copies the result to the window as a separate
 * step. Gl holds the frame image, the GPU cache and the passes, which share one set of per-frame
 * counts; the Renderer methods guard it by its started flag and keep the world's GUI connected to
 * it. render() clears the image and runs the cameras, debug lines and screen-space GUI. present()
 * must follow, because it adds the immediate-mode GUI to the same image before the copy, so pixels
 * read back after it include that GUI.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "engine/core/World.h"
#include "engine/render/DebugLinePass.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GpuCache.h"
#include "engine/render/GuiPass.h"
#include "engine/render/ImGuiImmediateGui.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScenePass.h"

namespace eb {

// The frame image and the passes that draw into it, in their order.
struct Renderer::Gl {
    World& world;
    bool started = false;
    bool gles = false;
    bool presentToWindow = true;
    int windowWidth = 0, windowHeight = 0;
    Stats stats;
    GpuCache cache{world};
    ScenePass scene{world, cache, stats};
    GuiPass gui{world, cache, stats};
    DebugLinePass debugLines{world, gui};

    GLuint fbo = 0, colorBuffer = 0, depthBuffer = 0;
    int width = 0, height = 0;
    bool warnedNoCamera = false;
    ImGuiImmediateGui* hookedGui = nullptr;  // the GUI whose GL side and texture hook we set

    explicit Gl(World& w) : world(w) {}

    // Called every frame, and returns at once while the size is unchanged. On a new size the same
    // framebuffer and renderbuffer names are kept and only their storage is specified again. The
    // width and height are recorded after the completeness check, so a size that failed is tried
    // again at the next call.
    bool makeTarget(int w, int h) {
        if (w == width && h == height && fbo) return true;
        if (!fbo) glGenFramebuffers(1, &fbo);
        if (!colorBuffer) glGenRenderbuffers(1, &colorBuffer);
        if (!depthBuffer) glGenRenderbuffers(1, &depthBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (!complete) {
            world.log.error("renderer: the " + std::to_string(w) + " x " + std::to_string(h) + " frame image could not be made");
            return false;
        }
        width = w;
        height = h;
        return true;
    }

    bool start(bool useGles) {
        gles = useGles;
        // The first failure skips the remaining starts, and shutdown() then runs over all three,
        // including those that were not reached.
        if (!gui.start(gles) || !scene.start(gles) || !cache.start()) {
            shutdown();
            return false;
        }
        // A screen of zero or negative size still gets an image at least 1 pixel each way, so 0 x
        // 720 becomes 1 x 720.
        if (!makeTarget(std::max(world.screen.width, 1), std::max(world.screen.height, 1))) {
            shutdown();
            return false;
        }
        started = true;
        return true;
    }

    void shutdown() {
        cache.shutdown();
        scene.shutdown();
        gui.shutdown();
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (colorBuffer) glDeleteRenderbuffers(1, &colorBuffer);
        if (depthBuffer) glDeleteRenderbuffers(1, &depthBuffer);
        // Zeroing the names after deleting them lets start() build everything afresh, and keeps a
        // second shutdown() from deleting the frame objects twice.
        forget();
    }

    // The names only: the objects went with their context.
    void forget() {
        cache.forget();
        scene.forget();
        gui.forget();
        fbo = colorBuffer = depthBuffer = 0;
        width = height = 0;
        started = false;
    }

    void render() {
        // Reset in place, since the passes hold references to this same object and add to it while
        // drawing.
        stats = {};
        cache.releaseOrphans();
        if (!makeTarget(std::max(world.screen.width, 1), std::max(world.screen.height, 1))) return;
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, width, height);
        RenderSettings& settings = world.system<RenderSettings>();
        const glm::vec3 background = settings.backgroundColor;
        glClearColor(background.x, background.y, background.z, 1);
        // glClear obeys the depth write mask: had an earlier draw left depth writes off, the old
        // depths would survive the clear and hide new geometry. The first camera depends on this
        // clear, as drawCameras() clears only before the later ones.
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

        // drawCameras() must stay on the left of the test. With the flag first, a world that had
        // once lacked a camera would never have its cameras drawn again.
        if (!scene.drawCameras(settings, width, height) && !warnedNoCamera) {
            warnedNoCamera = true;
            world.log.warning("renderer: the scene has no camera; only the GUI is drawn");
        }
        debugLines.draw(width, height);
        gui.draw(width, height);
    }
};

Renderer::Renderer(World& world) : WorldSystem(world), gl_(std::make_shared<Gl>(world)) {}

Renderer::~Renderer() {
    // GL objects go with the context; stop() released them if the app asked in time.
}

bool Renderer::start(bool gles) {
    if (gl_->started) return true;
    if (!gl_->start(gles)) return false;
    // Logged only after Gl has started, because glVersion() returns an empty string before that.
    world_.log.info("drawing through " + glVersion());
    if (!dynamic_cast<ImGuiImmediateGui*>(&world_.gui())) world_.setGui(std::make_unique<ImGuiImmediateGui>(world_));
    hookGui();
    return true;
}

std::string Renderer::glVersion() const {
    if (!gl_->started) return {};
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return version ? version : "";
}

void Renderer::hookGui() {
    auto* gui = dynamic_cast<ImGuiImmediateGui*>(&world_.gui());
    // Comparing with the GUI hooked last makes the call from every frame cheap, and a GUI of
    // another type is left alone.
    if (!gui || gui == gl_->hookedGui) return;
    gui->enableGl(gl_->gles);
    // The hook holds the GL state weakly: a GUI that outlives this renderer gets no texture
    // instead of a call into freed memory.
    gui->textureId = [weak = std::weak_ptr<Gl>(gl_)](const std::string& name) -> void* {
        const auto gl = weak.lock();
        if (!gl || !gl->started) return nullptr;
        const GLuint id = gl->cache.texture(name, false);
        // The pointer carries the texture's number and is not an address: texture 7 becomes the
        // pointer value 7, and 0, meaning no texture, becomes null.
        return id ? reinterpret_cast<void*>(static_cast<std::uintptr_t>(id)) : nullptr;
    };
    gl_->hookedGui = gui;
}

void Renderer::stop() {
    if (!gl_->started) return;
    // The remembered pointer is only compared, not followed, so a GUI that has since been replaced
    // is not touched. The GUI lets go of its GL side before the cache that serves its textures is
    // shut down.
    if (auto* gui = dynamic_cast<ImGuiImmediateGui*>(&world_.gui()); gui && gui == gl_->hookedGui) {
        gui->disableGl();
        gui->textureId = nullptr;
    }
    gl_->hookedGui = nullptr;
    gl_->shutdown();
}

void Renderer::contextLost() {
    if (auto* gui = dynamic_cast<ImGuiImmediateGui*>(&world_.gui()); gui && gui == gl_->hookedGui) {
        // The GUI's backend deletes what it made; in the new context those names denote
        // nothing yet, so GL ignores them or only flags an error, drained here.
        gui->disableGl();
        gui->textureId = nullptr;
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    gl_->hookedGui = nullptr;
    // Names are dropped without glDelete calls, since the same numbers in the new context could
    // come to belong to other objects.
    gl_->forget();
    world_.log.info("renderer: the GL context was lost; everything is made again in the new one");
}

void Renderer::sceneLoaded() {
    gl_->scene.sceneLoaded();
    if (gl_->started) gl_->cache.sceneLoaded();
}

Renderer::GpuCounts Renderer::gpuCounts() const { return {gl_->cache.meshCount(), gl_->cache.textureCount()}; }

bool Renderer::started() const { return gl_->started; }
void Renderer::setPresentToWindow(bool on) { gl_->presentToWindow = on; }
void Renderer::keepProgramsIn(const std::string& folder) { gl_->cache.programs().keepIn(folder); }
void Renderer::setWindowPixels(int width, int height) {
    gl_->windowWidth = width;
    gl_->windowHeight = height;
}
const Renderer::Stats& Renderer::stats() const { return gl_->stats; }

void Renderer::render() {
    if (!gl_->started) return;
    hookGui();  // the world's GUI may have been replaced since the last frame
    gl_->render();
}

void Renderer::present() {
    if (!gl_->started || !gl_->fbo) return;
    glBindFramebuffer(GL_FRAMEBUFFER, gl_->fbo);
    glViewport(0, 0, gl_->width, gl_->height);
    // Runs even when copying to the window is off, so the image is complete for readPixels()
    // either way.
    if (auto* gui = dynamic_cast<ImGuiImmediateGui*>(&world_.gui())) gui->renderGl();
    if (gl_->presentToWindow) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, gl_->fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // A 1280 x 720 frame in a 1920 x 1080 window is stretched with linear filtering. Equal
        // sizes, or a window size left at 0, copy pixel for pixel. Each axis scales on its own, so
        // a window of another shape distorts the picture.
        const bool scaled = gl_->windowWidth > 0 && gl_->windowHeight > 0 &&
                            (gl_->windowWidth != gl_->width || gl_->windowHeight != gl_->height);
        const int w = scaled ? gl_->windowWidth : gl_->width, h = scaled ? gl_->windowHeight : gl_->height;
        glBlitFramebuffer(0, 0, gl_->width, gl_->height, 0, 0, w, h, GL_COLOR_BUFFER_BIT, scaled ? GL_LINEAR : GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Image Renderer::readPixels() const {
    Image image;
    if (!gl_->started || !gl_->fbo) return image;
    image.width = gl_->width;
    image.height = gl_->height;
    // Widened before multiplying, so the byte count is not computed in int.
    image.rgba.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gl_->fbo);
    // Rows are packed without padding, which the buffer's size and the row arithmetic below count
    // on.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL's rows run from the bottom up.
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> swap(row);
    // Swaps rows from the outside in. With a height of 5, rows 0 and 4 trade places, then 1 and 3,
    // while row 2 stays in the middle.
    for (int y = 0; y < image.height / 2; ++y) {
        auto* a = image.rgba.data() + static_cast<std::size_t>(y) * row;
        auto* b = image.rgba.data() + static_cast<std::size_t>(image.height - 1 - y) * row;
        std::copy(a, a + row, swap.data());
        std::copy(b, b + row, a);
        std::copy(swap.data(), swap.data() + row, b);
    }
    return image;
}

void Renderer::finish() const {
    if (gl_->started) glFinish();
}

bool Renderer::checkGlesShaders(std::string& error) {
    // The lit shader is built per count of lights, so it is tried with none, with one of each kind
    // and with the most of both; counts in between are not tried.
    const struct {
        ShaderProgram program;
        int spots, points;
    } variants[] = {{ShaderProgram::Gui, 0, 0}, {ShaderProgram::Depth, 0, 0}, {ShaderProgram::Lit, 0, 0}, {ShaderProgram::Lit, 1, 1},
                    {ShaderProgram::Lit, kMaxSpotLights, kMaxPointLights}};
    for (const auto& v : variants) {
        // Needs a current context but no started renderer. The first failure ends the check with
        // its message in error, and each program that links is deleted straight away.
        const GLuint program = linkProgram(v.program, GlslTarget::Gles, error, v.spots, v.points);
        if (!program) return false;
        glDeleteProgram(program);
    }
    return true;
}

}  // namespace eb
