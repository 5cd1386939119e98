/*
 * Draws the screen-space GUI, pictures, texts and movies, from back to front in as few draw calls
 * as it can. Each frame, draw gathers the visible components, sorts them by depth, renders live
 * scenes into their own textures, and then turns every item into quads. The quads wait in
 * pending_, each vertex carrying the slot of its texture, until the slots run out or the frame
 * ends, when flush sends them. start must succeed before anything is drawn, and begin sets the
 * state that quads and the batches rely on.
 */
#include "engine/render/GuiPass.h"

#include <algorithm>
#include <cstddef>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/World.h"
#include "engine/gui/GuiText.h"
#include "engine/gui/GuiTexture.h"
#include "engine/gui/TextLabel.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GpuCache.h"
#include "engine/render/WorldTexture.h"
#include "engine/video/LiveScene.h"
#include "engine/video/MoviePlayer.h"

namespace eb {

namespace {

// One thing of the screen-space GUI, in drawing order.
struct GuiItem {
    // The object's z. Lower values are drawn first, so higher ones end up on top.
    float depth;
    std::size_t order;
    // Borrowed from the world for the length of one draw call.
    const Component* component;
};

}  // namespace

GuiPass::GuiPass(World& world, GpuCache& cache, Renderer::Stats& stats) : world_(world), cache_(cache), stats_(stats) {}
GuiPass::~GuiPass() = default;

bool GuiPass::start(bool gles) {
    gles_ = gles;
    std::string error;
    program_ = linkProgram(ShaderProgram::Gui, gles ? GlslTarget::Gles : GlslTarget::Desktop, error, 0, 0, &cache_.programs());
    if (!program_) {
        world_.log.error("renderer: shaders did not build: " + error);
        return false;
    }
    auto u = [&](const char* name) { return glGetUniformLocation(program_, name); };
    u_ = {u("uScreen"), u("uTextures")};
    glGenVertexArrays(1, &vao_);
    // The vertex array remembers the four attribute layouts and that they read from vbo_, so later
    // frames only refill the buffer.
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    for (GLuint a = 0; a < 4; ++a) glEnableVertexAttribArray(a);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(GuiVertex), reinterpret_cast<const void*>(offsetof(GuiVertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(GuiVertex), reinterpret_cast<const void*>(offsetof(GuiVertex, u)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(GuiVertex), reinterpret_cast<const void*>(offsetof(GuiVertex, color)));
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(GuiVertex), reinterpret_cast<const void*>(offsetof(GuiVertex, slot)));
    glBindVertexArray(0);
    return true;
}

void GuiPass::shutdown() {
    dropLive(true);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
    forget();
}

// Also the last step of shutdown, where live_ is already empty and only the names remain to be
// zeroed.
void GuiPass::forget() {
    dropLive(false);
    vbo_ = vao_ = program_ = 0;
}

// With deleteGl the textures are shut down first, which needs their context; without it the
// entries are simply dropped.
void GuiPass::dropLive(bool deleteGl) {
    if (deleteGl)
        for (auto& [player, view] : live_)
            if (view.texture) view.texture->shutdown();
    live_.clear();
}

void GuiPass::drawLive(const MoviePlayer& player) {
    const std::shared_ptr<LiveScene>& scene = player.liveScene();
    auto it = live_.find(&player);
    // Entries are found by the player's address, so the life token tells a new player at an old
    // address from the one the entry was made for.
    if (it != live_.end() && (it->second.life.expired() || it->second.scene != scene)) {  // another scene, or a new player
        if (it->second.texture) it->second.texture->shutdown();
        live_.erase(it);
        it = live_.end();
    }
    if (!scene) return;
    if (it == live_.end()) {
        LiveView view{player.lifeToken(), scene, std::make_unique<WorldTexture>(scene->world()), 0};
        // A view that fails to start is stored all the same, so it is not built again every frame.
        if (!view.texture->start(gles_)) world_.log.once(LogLevel::Error, "live video " + player.object().name,
                                                         player.describe("MoviePlayer") + ": its scene cannot be drawn");
        it = live_.emplace(&player, std::move(view)).first;
    }
    // At its own screen's size: the host's, or larger on a small screen.
    it->second.drawn = it->second.texture->draw(scene->world().screen.width, scene->world().screen.height);
    // The live scene's work is added to the host's numbers, as it is part of the same frame.
    stats_.drawCalls += it->second.texture->stats().drawCalls;
    stats_.triangles += it->second.texture->stats().triangles;
}

void GuiPass::begin(int width, int height) {
    // Without the depth test the drawing order alone decides what covers what.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has factors of its own so that the target's coverage stays right: a half-transparent
    // quad over an opaque pixel gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.25
    // + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glUniform2f(u_.screen, static_cast<float>(width), static_cast<float>(height));
    // Element i of the sampler array reads texture unit i, the same unit draw binds slot i to.
    GLint units[kGuiTextures];
    for (int i = 0; i < kGuiTextures; ++i) units[i] = i;
    glUniform1iv(u_.textures, kGuiTextures, units);
    glBindVertexArray(vao_);
}

GLuint GuiPass::white() const { return cache_.white(); }

void GuiPass::end() {
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

// Draws at once, past the pending batch, between begin and end. With a single texture bound, the
// vertices should carry slot 0.
void GuiPass::quads(const std::vector<GuiVertex>& vertices, GLuint textureId) { draw(vertices, &textureId, 1); }

void GuiPass::draw(const std::vector<GuiVertex>& vertices, const GLuint* textures, int count) {
    if (vertices.empty()) return;
    // The array buffer binding is not part of the vertex array, so it is set here for the upload.
    // The program and vertex array are expected to be bound by begin.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GuiVertex)), vertices.data(), GL_STREAM_DRAW);
    for (int i = 0; i < count; ++i) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(i));
        glBindTexture(GL_TEXTURE_2D, textures[i]);
    }
    glActiveTexture(GL_TEXTURE0);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    ++stats_.drawCalls;
    ++stats_.guiDrawCalls;
    // Six vertices make a quad, so 12 vertices count as 2.
    stats_.guiQuads += static_cast<int>(vertices.size() / 6);
}

void GuiPass::pushQuad(std::vector<GuiVertex>& v, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                       glm::vec4 c, float s) {
    // Two triangles that share the diagonal from (x0, y0) to (x1, y1). The y0 edge takes v1 and
    // the y1 edge v0, so the picture's v runs against the screen's y.
    v.insert(v.end(), {{x0, y0, u0, v1, c, s}, {x1, y0, u1, v1, c, s}, {x1, y1, u1, v0, c, s}, {x0, y0, u0, v1, c, s},
                       {x1, y1, u1, v0, c, s}, {x0, y1, u0, v0, c, s}});
}

// The batch's number for a texture: asking for A, B, A gives 0, 1, 0. A new texture on a full
// batch flushes it and starts again at 0, so a number is good only until slot is next called with
// another texture; push its quads before that.
float GuiPass::slot(GLuint textureId) {
    for (int i = 0; i < pendingCount_; ++i)
        if (pendingTextures_[i] == textureId) return static_cast<float>(i);
    if (pendingCount_ == kGuiTextures) flush();
    pendingTextures_[pendingCount_] = textureId;
    return static_cast<float>(pendingCount_++);
}

void GuiPass::flush() {
    draw(pending_, pendingTextures_, pendingCount_);
    pending_.clear();
    pendingCount_ = 0;
}

// Text placed in its rectangle by its anchor, the one rule of GuiText and TextLabel.
void GuiPass::drawText(const std::string& text, int fontSize, glm::vec4 color, const Rect& rect, TextAnchor anchor) {
    // One NaN or infinity among the four makes the sum not finite, so a single test covers them
    // all.
    if (text.empty() || !std::isfinite(rect.x + rect.y + rect.width + rect.height)) return;
    // The font is loaded at the first text drawn and tried only once, so a missing font does not
    // cost a file access every frame.
    if (!fontTried_) {
        fontTried_ = true;
        // DejaVu, then Android's fallback font for what it lacks (CJK).
        if (font_.load(Font::defaultPath(), world_.log)) font_.addFallback(Font::fallbackPath(), world_.log);
    }
    if (!font_.loaded()) return;
    const Font::Layout layout = font_.layout(text, fontSize, lineAlignment(anchor));
    cache_.fontChanged(font_.generation());
    if (!layout.atlas) return;
    const glm::vec2 corner = textTopLeft(rect, anchor, {layout.width, layout.height});
    const float left = std::round(corner.x);  // whole pixels keep small text sharp
    const float top = std::round(corner.y);
    const float s = slot(cache_.fontTexture(*layout.atlas));
    // The layout's y grows downwards from the text's top, so it is subtracted: with top at 100, a
    // glyph from 2 to 12 covers 88 to 98.
    for (const Font::Quad& q : layout.quads)
        pushQuad(pending_, left + q.x0, top - q.y1, left + q.x1, top - q.y0, q.u0, q.v0, q.u1, q.v1, color, s);
}

// The player's current frame over the screen, with black bars where it keeps its aspect.
void GuiPass::drawMovie(const MoviePlayer& player, int width, int height) {
    GLuint live = 0;
    // Stays 0 when the live scene gave no texture; the player's own pixels are used then, if it
    // has some.
    if (const auto it = live_.find(&player); player.liveScene() && it != live_.end()) live = it->second.drawn;
    if (!live && player.pixels().empty()) return;
    if (player.width() <= 0 || player.height() <= 0) return;
    const Rect r = player.screenRect(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    constexpr glm::vec4 kBlack{0, 0, 0, 1};
    const float white = slot(cache_.white());
    // Bars are the white pixel tinted black. On a screen 1000 wide with the picture at 100 and 800
    // wide, they cover 0 to 100 and 900 to 1000.
    if (r.x > 0) {
        pushQuad(pending_, 0, 0, r.x, h, 0, 0, 1, 1, kBlack, white);
        pushQuad(pending_, r.x + r.width, 0, w, h, 0, 0, 1, 1, kBlack, white);
    }
    if (r.y > 0) {
        pushQuad(pending_, 0, 0, w, r.y, 0, 0, 1, 1, kBlack, white);
        pushQuad(pending_, 0, r.y + r.height, w, h, 0, 0, 1, 1, kBlack, white);
    }
    if (live) {  // a drawn picture: its rows run from the bottom
        // Swapping v0 and v1 undoes the flip in pushQuad, so here v grows along with y.
        pushQuad(pending_, r.x, r.y, r.x + r.width, r.y + r.height, 0, 1, 1, 0, {1, 1, 1, 1}, slot(live));
        return;
    }
    // Asked for only after the bars are pushed: if this call flushes, they go out with the batch
    // in which their slot number is valid.
    const float frame = slot(cache_.movieTexture(player));
    pushQuad(pending_, r.x, r.y, r.x + r.width, r.y + r.height, 0, 0, 1, 1, {1, 1, 1, 1}, frame);
}

void GuiPass::draw(int width, int height) {
    std::vector<GuiItem> items;
    std::size_t order = 0;
    for (const auto& object : world_.objects()) {
        if (!object->activeInHierarchy()) continue;
        for (const auto& c : object->components()) {
            if (!c->enabled() || c->destroyRequested()) continue;
            if (dynamic_cast<const GuiTexture*>(c.get()) || dynamic_cast<const GuiText*>(c.get()) ||
                dynamic_cast<const TextLabel*>(c.get()) || dynamic_cast<const MoviePlayer*>(c.get()))
                items.push_back({object->transform.position().z, order++, c.get()});
        }
    }
    // Live pictures whose players are gone or hidden give up their GPU side.
    for (auto it = live_.begin(); it != live_.end();) {
        // Only the address is compared here, since the player may be gone; the life token then
        // rules out a new one at the same address.
        const bool drawnNow = std::any_of(items.begin(), items.end(), [&](const GuiItem& i) { return i.component == it->first; });
        if (drawnNow && !it->second.life.expired()) {
            ++it;
            continue;
        }
        if (it->second.texture) it->second.texture->shutdown();
        it = live_.erase(it);
    }
    // Comes after the clean-up above, so live views are given up even when no GUI is left to draw.
    if (items.empty()) return;
    // A stable sort keeps items of equal depth in the order of the world's objects and their
    // components, so they do not swap places between frames.
    std::stable_sort(items.begin(), items.end(), [](const GuiItem& a, const GuiItem& b) { return a.depth < b.depth; });
    // Live scenes are rendered before begin, so whatever state that leaves behind is set anew for
    // the GUI.
    for (const GuiItem& item : items)
        if (const auto* movie = dynamic_cast<const MoviePlayer*>(item.component); movie && movie->liveScene())
            drawLive(*movie);

    begin(width, height);
    pending_.clear();
    pendingCount_ = 0;
    for (const GuiItem& item : items) {
        if (const auto* t = dynamic_cast<const GuiTexture*>(item.component)) {
            const Rect r = t->screenRect();
            // A fully transparent picture is skipped before it takes a slot or causes an upload.
            if (!std::isfinite(r.x + r.y + r.width + r.height) || t->color.w <= 0) continue;
            const GLuint id = cache_.texture(t->texture, false);
            // Without a picture the white pixel stands in, and the rectangle shows the plain
            // colour.
            const float s = slot(id ? id : cache_.white());
            // All pieces come from one texture, and slot is not called inside this loop, so s
            // holds for each of them.
            for (const GuiTexture::Piece& p : t->pieces())
                pushQuad(pending_, p.rect.x, p.rect.y, p.rect.x + p.rect.width, p.rect.y + p.rect.height, p.u0, p.v0, p.u1, p.v1, t->color, s);
        } else if (const auto* text = dynamic_cast<const GuiText*>(item.component)) {
            drawText(text->shown(), text->fontSize, text->color, text->screenRect(), text->anchor);
        } else if (const auto* label = dynamic_cast<const TextLabel*>(item.component)) {
            drawText(label->shown(), label->fontSize, label->color, label->screenRect(), label->anchor);
        } else if (const auto* movie = dynamic_cast<const MoviePlayer*>(item.component)) {
            drawMovie(*movie, width, height);
        }
    }
    // Sends the last batch, which no full set of slots has pushed out; it must come before end
    // unbinds the vertex array.
    flush();
    end();
}

}  // namespace eb
