#pragma once
// Another world's view drawn into a texture (not for game/): its cameras' view of its meshes
// and lights, then its screen-space GUI, as the renderer draws a frame, into a picture that
// the showing world's GUI pass draws where a live video is shown (engine/video/LiveScene.h).
// It keeps its own GPU copies and programs; the GL context is the showing renderer's. The
// framebuffer and viewport bound when it draws are bound again after it.

#include <epoxy/gl.h>

#include "engine/render/GpuCache.h"
#include "engine/render/GuiPass.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScenePass.h"

namespace eb {

class World;

class WorldTexture {
public:
    explicit WorldTexture(World& world) : world_(world) {}
    ~WorldTexture() = default;  // GL objects go with shutdown() or with the context
    WorldTexture(const WorldTexture&) = delete;
    WorldTexture& operator=(const WorldTexture&) = delete;

    bool start(bool gles);  // false (logged) when the programs or the picture cannot be made
    void shutdown();
    // Draws the world's view at width x height; the texture (rows from the bottom), 0 on failure.
    GLuint draw(int width, int height);
    GLuint texture() const { return color_; }
    const Renderer::Stats& stats() const { return stats_; }

private:
    bool makeTarget(int width, int height);

    World& world_;
    Renderer::Stats stats_;
    GpuCache cache_{world_};
    ScenePass scene_{world_, cache_, stats_};
    GuiPass gui_{world_, cache_, stats_};
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    bool started_ = false;
};

}  // namespace eb
