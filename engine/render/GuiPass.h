#pragma once
// The renderer's GUI pass (not for game/): the screen-space GUI over the scene (GUI
// textures, GUI texts, text labels and movie players, by their depth), and the quads the
// debug lines are drawn with. The whole GUI goes in as few draws as it can: each draw binds up
// to kGuiTextures pictures and every vertex says which it shows and in what colour, so a new
// draw begins only when a further picture is needed. Font atlases read as white with their
// coverage for alpha, so text needs no other program.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>
#include <glm/vec4.hpp>

#include "engine/core/Rect.h"
#include "engine/gui/TextAnchor.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shaders.h"

namespace eb {

class GpuCache;
class LiveScene;
class MoviePlayer;
class World;
class WorldTexture;

struct GuiVertex {
    float x, y, u, v;
    glm::vec4 color;
    float slot = 0;  // which of the draw's pictures
};

class GuiPass {
public:
    GuiPass(World& world, GpuCache& cache, Renderer::Stats& stats);
    ~GuiPass();
    GuiPass(const GuiPass&) = delete;
    GuiPass& operator=(const GuiPass&) = delete;

    bool start(bool gles);  // false (logged) when the program does not build
    void shutdown();
    void forget();  // the context went with the program and the buffers

    void draw(int width, int height);

    // For other screen-space passes: the GUI program set up for a frame of this size, with
    // blending and no depth test; then quads of one texture, one draw each.
    void begin(int width, int height);
    void quads(const std::vector<GuiVertex>& vertices, GLuint textureId);
    void end();
    GLuint white() const;  // one opaque white pixel, for plain colour
    // (x0, y0) is the lower-left corner on screen; v0 is the picture's top row.
    static void pushQuad(std::vector<GuiVertex>& v, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                         glm::vec4 color, float slot = 0);

private:
    // The batch being gathered: the slot of a picture in it, the batch drawn first when it
    // holds kGuiTextures others.
    float slot(GLuint textureId);
    void draw(const std::vector<GuiVertex>& vertices, const GLuint* textures, int count);
    void flush();
    void drawText(const std::string& text, int fontSize, glm::vec4 color, const Rect& rect, TextAnchor anchor);
    void drawMovie(const MoviePlayer& player, int width, int height);
    // A live video's scene drawn into its picture now, before the GUI's own draws begin.
    void drawLive(const MoviePlayer& player);
    void dropLive(bool deleteGl);  // every live picture; false: the context already took them

    World& world_;
    GpuCache& cache_;
    Renderer::Stats& stats_;
    GLuint program_ = 0;
    struct {
        GLint screen, textures;
    } u_{};
    GLuint vao_ = 0, vbo_ = 0;
    Font font_;
    bool fontTried_ = false;
    std::vector<GuiVertex> pending_;
    GLuint pendingTextures_[kGuiTextures] = {};
    int pendingCount_ = 0;
    bool gles_ = false;
    struct LiveView {
        std::weak_ptr<void> life;             // the player's
        std::shared_ptr<LiveScene> scene;     // kept while its picture is, so its world outlives it
        std::unique_ptr<WorldTexture> texture;
        GLuint drawn = 0;                     // this frame's picture, 0 when it could not be drawn
    };
    std::unordered_map<const MoviePlayer*, LiveView> live_;
};

}  // namespace eb
