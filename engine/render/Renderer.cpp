#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>
#include <glm/common.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/DebugDraw.h"
#include "engine/core/World.h"
#include "engine/gui/GuiText.h"
#include "engine/gui/GuiTexture.h"
#include "engine/gui/TextLabel.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/ImGuiImmediateGui.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PointLight.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shaders.h"
#include "engine/render/SpotLight.h"
#include "engine/render/TextureLibrary.h"
#include "engine/video/MoviePlayer.h"

namespace eb {
namespace {

float srgbToLinear(float c) {
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

glm::vec3 toLinear(glm::vec3 c) { return {srgbToLinear(c.x), srgbToLinear(c.y), srgbToLinear(c.z)}; }

GLuint compile(GLenum type, const std::string& source, std::string& error) {
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint link(ShaderProgram program, GlslTarget target, std::string& error, int spots = 0, int points = 0) {
    const GLuint vs = compile(GL_VERTEX_SHADER, shaderSource(program, ShaderStage::Vertex, target, spots, points), error);
    if (!vs) return 0;
    const GLuint fs = compile(GL_FRAGMENT_SHADER, shaderSource(program, ShaderStage::Fragment, target, spots, points), error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("link: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

struct GpuMesh {
    std::weak_ptr<const Mesh> source;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
    glm::vec3 low{0, 0, 0}, high{0, 0, 0};  // bounds in the mesh's own space
    bool bad = false;
};

// A mesh renderer ready to draw this frame.
struct Draw {
    const MeshRenderer* renderer;
    const GpuMesh* mesh;
    glm::mat4 model;
    float distance;  // from the eye to the nearest point of its bounds
};

struct GpuTexture {
    GLuint id = 0;
    unsigned version = 0;
    long scene = 0;  // the scene load it was last drawn in
};

struct GpuAtlas {
    GLuint id = 0;
    unsigned version = 0;
    int width = 0, height = 0;
};

// The texture a movie player's frames are shown through; it goes with the player.
struct GpuMovie {
    std::weak_ptr<void> life;
    GLuint id = 0;
    std::uint64_t serial = 0;
    int width = 0, height = 0;
};

struct GuiVertex {
    float x, y, u, v;
};

// One thing of the screen-space GUI, in drawing order.
struct GuiItem {
    float depth;
    std::size_t order;
    const Component* component;
};

}  // namespace

struct Renderer::Gl {
    World& world;
    bool started = false;
    bool gles = false;
    bool presentToWindow = true;
    Stats stats;

    struct LitProgram {
        GLuint id = 0;
        GLint model, viewProjection, normalMatrix, cameraPosition, color, mainTexture, smoothness, worldTiling, ambient;
        GLint spotPosition, spotDirection, spotColor, spotCone;
        GLint pointPosition, pointColor, pointRange;
        GLint fog, fogColor, fogDensity;
    };
    std::unordered_map<int, LitProgram> litPrograms;  // by light counts
    GLuint gui = 0;
    struct {
        GLint screen, texture, color, alphaOnly;
    } guiU{};

    GLuint fbo = 0, colorBuffer = 0, depthBuffer = 0;
    int width = 0, height = 0;
    GLuint white = 0;
    GLuint guiVao = 0, guiVbo = 0;

    std::unordered_map<const Mesh*, GpuMesh> meshes;
    std::unordered_map<std::string, GpuTexture> textures3d, texturesGui;
    std::unordered_map<unsigned, GpuAtlas> fontTextures;
    std::unordered_map<const MoviePlayer*, GpuMovie> movies;
    long sceneLoads = 0;
    Font font;
    bool fontTried = false;
    unsigned fontGeneration = 0;
    bool warnedNoCamera = false;
    ImGuiImmediateGui* hookedGui = nullptr;  // the GUI whose GL side and texture hook we set

    explicit Gl(World& w) : world(w) {}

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

    GLuint uploadTexture(const Image& image, bool srgb) {
        GLuint id = 0;
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.rgba.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        const GLint wrap = srgb ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        return id;
    }

    // The GPU copy of a named picture: sRGB for surfaces (lit in linear light), plain for the
    // GUI (blended as authored). 0 when the name is empty or unknown.
    GLuint texture(const std::string& name, bool srgb) {
        if (name.empty()) return 0;
        const TextureLibrary::Entry* entry = world.system<TextureLibrary>().find(name);
        if (!entry) return 0;
        auto& cache = srgb ? textures3d : texturesGui;
        GpuTexture& t = cache[name];
        t.scene = sceneLoads;
        if (t.id && t.version == entry->version) return t.id;
        if (t.id) glDeleteTextures(1, &t.id);
        t.id = uploadTexture(entry->image, srgb);
        t.version = entry->version;
        return t.id;
    }

    GpuMesh* mesh(const std::shared_ptr<const Mesh>& m, const std::string& owner) {
        auto it = meshes.find(m.get());
        if (it != meshes.end() && it->second.source.expired()) {  // a new mesh at a freed address
            release(it->second);
            meshes.erase(it);
            it = meshes.end();
        }
        if (it != meshes.end()) return it->second.bad ? nullptr : &it->second;
        GpuMesh& g = meshes[m.get()];
        g.source = m;
        if (const std::string problem = m->problem(); !problem.empty()) {
            world.log.error("mesh of '" + owner + "' is not drawn: " + problem);
            g.bad = true;
            return nullptr;
        }
        g.low = g.high = m->positions[0];
        for (const glm::vec3& p : m->positions) {
            g.low = glm::min(g.low, p);
            g.high = glm::max(g.high, p);
        }
        std::vector<float> data;
        data.reserve(m->positions.size() * 8);
        for (std::size_t i = 0; i < m->positions.size(); ++i) {
            const glm::vec2 uv = m->uvs.empty() ? glm::vec2(0, 0) : m->uvs[i];
            data.insert(data.end(), {m->positions[i].x, m->positions[i].y, m->positions[i].z, m->normals[i].x, m->normals[i].y,
                                     m->normals[i].z, uv.x, uv.y});
        }
        glGenVertexArrays(1, &g.vao);
        glBindVertexArray(g.vao);
        glGenBuffers(1, &g.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &g.ibo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m->indices.size() * sizeof(std::uint32_t)), m->indices.data(),
                     GL_STATIC_DRAW);
        const GLsizei stride = 8 * sizeof(float);
        for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
        glBindVertexArray(0);
        g.count = static_cast<GLsizei>(m->indices.size());
        return &g;
    }

    static void release(GpuMesh& g) {
        if (g.vao) glDeleteVertexArrays(1, &g.vao);
        if (g.vbo) glDeleteBuffers(1, &g.vbo);
        if (g.ibo) glDeleteBuffers(1, &g.ibo);
        g = GpuMesh{};
    }

    // GPU copies whose owners are gone: meshes nobody holds, movie players destroyed.
    void releaseOrphans() {
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (!it->second.source.expired()) {
                ++it;
                continue;
            }
            release(it->second);
            it = meshes.erase(it);
        }
        for (auto it = movies.begin(); it != movies.end();) {
            if (!it->second.life.expired()) {
                ++it;
                continue;
            }
            glDeleteTextures(1, &it->second.id);
            it = movies.erase(it);
        }
    }

    // A new scene: pictures not drawn since the scene before go (the library keeps the pixels,
    // so one drawn again is uploaded again).
    void sceneLoaded() {
        if (!started) return;
        releaseOrphans();
        for (auto* cache : {&textures3d, &texturesGui})
            for (auto it = cache->begin(); it != cache->end();) {
                if (it->second.scene >= sceneLoads) {
                    ++it;
                    continue;
                }
                if (it->second.id) glDeleteTextures(1, &it->second.id);
                it = cache->erase(it);
            }
        ++sceneLoads;
    }

    GpuCounts counts() const {
        GpuCounts c;
        for (const auto& [key, g] : meshes) c.meshes += g.vao ? 1 : 0;
        for (const auto* cache : {&textures3d, &texturesGui})
            for (const auto& [name, t] : *cache) c.textures += t.id ? 1 : 0;
        c.textures += static_cast<int>(fontTextures.size() + movies.size());
        return c;
    }

    bool start(bool useGles) {
        gles = useGles;
        const GlslTarget target = gles ? GlslTarget::Gles : GlslTarget::Desktop;
        std::string error;
        gui = link(ShaderProgram::Gui, target, error);
        if (!gui || !litProgram(1, 1)) {
            if (!gui) world.log.error("renderer: shaders did not build: " + error);
            shutdown();
            return false;
        }
        auto u = [&](GLuint p, const char* name) { return glGetUniformLocation(p, name); };
        guiU = {u(gui, "uScreen"), u(gui, "uTexture"), u(gui, "uColor"), u(gui, "uAlphaOnly")};

        white = uploadTexture(Image::filled(1, 1, {1, 1, 1, 1}), false);
        glGenVertexArrays(1, &guiVao);
        glBindVertexArray(guiVao);
        glGenBuffers(1, &guiVbo);
        glBindBuffer(GL_ARRAY_BUFFER, guiVbo);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(GuiVertex), reinterpret_cast<const void*>(0));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(GuiVertex), reinterpret_cast<const void*>(2 * sizeof(float)));
        glBindVertexArray(0);
        if (!makeTarget(std::max(world.screen.width, 1), std::max(world.screen.height, 1))) {
            shutdown();
            return false;
        }
        started = true;
        return true;
    }

    // The lit program for these light counts, built on first use; null (logged) if it fails.
    const LitProgram* litProgram(int spots, int points) {
        const int key = spots * 64 + points;
        if (auto it = litPrograms.find(key); it != litPrograms.end()) return it->second.id ? &it->second : nullptr;
        std::string error;
        LitProgram& p = litPrograms[key];
        p.id = link(ShaderProgram::Lit, gles ? GlslTarget::Gles : GlslTarget::Desktop, error, spots, points);
        if (!p.id) {
            world.log.error("renderer: the lit shader for " + std::to_string(spots) + " spot and " + std::to_string(points) +
                            " point lights did not build: " + error);
            return nullptr;
        }
        auto u = [&](const char* name) { return glGetUniformLocation(p.id, name); };
        p.model = u("uModel");
        p.viewProjection = u("uViewProjection");
        p.normalMatrix = u("uNormalMatrix");
        p.cameraPosition = u("uCameraPosition");
        p.color = u("uColor");
        p.mainTexture = u("uMainTexture");
        p.smoothness = u("uSmoothness");
        p.worldTiling = u("uWorldTiling");
        p.ambient = u("uAmbient");
        p.spotPosition = u("uSpotPosition");
        p.spotDirection = u("uSpotDirection");
        p.spotColor = u("uSpotColor");
        p.spotCone = u("uSpotCone");
        p.pointPosition = u("uPointPosition");
        p.pointColor = u("uPointColor");
        p.pointRange = u("uPointRange");
        p.fog = u("uFog");
        p.fogColor = u("uFogColor");
        p.fogDensity = u("uFogDensity");
        return &p;
    }

    void shutdown() {
        for (auto& [key, g] : meshes) release(g);
        meshes.clear();
        for (auto* cache : {&textures3d, &texturesGui})
            for (auto& [name, t] : *cache) glDeleteTextures(1, &t.id);
        textures3d.clear();
        texturesGui.clear();
        for (auto& [id, t] : fontTextures) glDeleteTextures(1, &t.id);
        fontTextures.clear();
        for (auto& [player, m] : movies) glDeleteTextures(1, &m.id);
        movies.clear();
        if (white) glDeleteTextures(1, &white);
        if (guiVbo) glDeleteBuffers(1, &guiVbo);
        if (guiVao) glDeleteVertexArrays(1, &guiVao);
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (colorBuffer) glDeleteRenderbuffers(1, &colorBuffer);
        if (depthBuffer) glDeleteRenderbuffers(1, &depthBuffer);
        for (auto& [key, p] : litPrograms)
            if (p.id) glDeleteProgram(p.id);
        litPrograms.clear();
        if (gui) glDeleteProgram(gui);
        white = guiVbo = guiVao = fbo = colorBuffer = depthBuffer = gui = 0;
        width = height = 0;
        started = false;
    }

    void drawScene(const Camera& camera, const std::vector<MeshRenderer*>& renderers, const RenderSettings& settings) {
        const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
        const glm::mat4 viewProjection = camera.projectionMatrix(aspect) * camera.viewMatrix();
        const glm::vec3 eye = camera.transform().position();

        glm::vec3 spotPosition[kMaxSpotLights], spotDirection[kMaxSpotLights], spotColor[kMaxSpotLights], spotCone[kMaxSpotLights];
        int spots = 0;
        for (const SpotLight* s : world.findAll<SpotLight>()) {
            if (spots == kMaxSpotLights) break;
            const float half = glm::radians(std::clamp(s->spotAngle, 1.0f, 179.0f) * 0.5f);
            const float inner = half * std::clamp(s->innerFraction, 0.0f, 0.99f);
            spotPosition[spots] = s->transform().position();
            spotDirection[spots] = s->transform().forward();
            spotColor[spots] = toLinear(s->color) * std::max(s->intensity, 0.0f);
            spotCone[spots] = {std::max(s->range, 0.0f), std::cos(half), std::cos(inner)};
            ++spots;
        }
        glm::vec3 pointPosition[kMaxPointLights], pointColor[kMaxPointLights];
        float pointRange[kMaxPointLights];
        int points = 0;
        // A house has a lamp in every room, more than a program takes: the ones whose reach
        // comes nearest the eye light the view.
        std::vector<const PointLight*> nearest;
        for (const PointLight* p : world.findAll<PointLight>()) nearest.push_back(p);
        auto gap = [&eye](const PointLight* p) { return glm::length(p->transform().position() - eye) - std::max(p->range, 0.0f); };
        if (nearest.size() > static_cast<std::size_t>(kMaxPointLights))
            std::partial_sort(nearest.begin(), nearest.begin() + kMaxPointLights, nearest.end(),
                              [&gap](const PointLight* a, const PointLight* b) { return gap(a) < gap(b); });
        for (const PointLight* p : nearest) {
            if (points == kMaxPointLights) break;
            pointPosition[points] = p->transform().position();
            pointColor[points] = toLinear(p->color) * std::max(p->intensity, 0.0f);
            pointRange[points] = std::max(p->range, 0.0f);
            ++points;
        }
        const LitProgram* lit = litProgram(spots, points);
        if (!lit) return;
        const LitProgram& litU = *lit;

        glUseProgram(lit->id);
        glUniformMatrix4fv(litU.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform3fv(litU.cameraPosition, 1, glm::value_ptr(eye));
        glUniform3fv(litU.ambient, 1, glm::value_ptr(toLinear(settings.ambientColor)));
        glUniform1i(litU.fog, settings.fog ? 1 : 0);
        glUniform3fv(litU.fogColor, 1, glm::value_ptr(toLinear(settings.fogColor)));
        glUniform1f(litU.fogDensity, std::max(settings.fogDensity, 0.0f));
        glUniform1i(litU.mainTexture, 0);
        if (spots) {
            glUniform3fv(litU.spotPosition, spots, glm::value_ptr(spotPosition[0]));
            glUniform3fv(litU.spotDirection, spots, glm::value_ptr(spotDirection[0]));
            glUniform3fv(litU.spotColor, spots, glm::value_ptr(spotColor[0]));
            glUniform3fv(litU.spotCone, spots, glm::value_ptr(spotCone[0]));
        }
        if (points) {
            glUniform3fv(litU.pointPosition, points, glm::value_ptr(pointPosition[0]));
            glUniform3fv(litU.pointColor, points, glm::value_ptr(pointColor[0]));
            glUniform1fv(litU.pointRange, points, pointRange);
        }

        // Nearest first, so the depth test spares the software rasteriser hidden pixels; and
        // nothing whose bounds lie wholly outside the view.
        std::vector<Draw> draws;
        draws.reserve(renderers.size());
        for (const MeshRenderer* r : renderers) {
            if (!r->mesh) continue;
            const GpuMesh* g = mesh(r->mesh, r->object().name);
            if (!g) continue;
            const glm::mat4 model = r->transform().localToWorld();
            if (outsideView(viewProjection * model, g->low, g->high)) continue;
            const glm::mat4 toLocal = glm::inverse(model);
            const glm::vec3 local = glm::clamp(glm::vec3(toLocal * glm::vec4(eye, 1)), g->low, g->high);
            draws.push_back({r, g, model, glm::length(glm::vec3(model * glm::vec4(local, 1)) - eye)});
        }
        std::sort(draws.begin(), draws.end(), [](const Draw& a, const Draw& b) { return a.distance < b.distance; });

        glActiveTexture(GL_TEXTURE0);
        for (const Draw& d : draws) {
            const MeshRenderer* r = d.renderer;
            const GpuMesh* g = d.mesh;
            const glm::mat4& model = d.model;
            const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
            const glm::vec4& c = r->material.color;
            const glm::vec4 color{srgbToLinear(c.x), srgbToLinear(c.y), srgbToLinear(c.z), c.w};
            glUniformMatrix4fv(litU.model, 1, GL_FALSE, glm::value_ptr(model));
            glUniformMatrix3fv(litU.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
            glUniform4fv(litU.color, 1, glm::value_ptr(color));
            glUniform1f(litU.smoothness, std::clamp(r->material.smoothness, 0.0f, 1.0f));
            glUniform1f(litU.worldTiling, std::max(r->material.worldTiling, 0.0f));
            const GLuint t = texture(r->material.mainTexture, true);
            glBindTexture(GL_TEXTURE_2D, t ? t : white);
            glBindVertexArray(g->vao);
            glDrawElements(GL_TRIANGLES, g->count, GL_UNSIGNED_INT, nullptr);
            ++stats.drawCalls;
            stats.triangles += g->count / 3;
        }
        glBindVertexArray(0);
    }

    // True when all eight corners of the bounds lie beyond one plane of the view.
    static bool outsideView(const glm::mat4& clip, glm::vec3 low, glm::vec3 high) {
        int outside[6] = {0, 0, 0, 0, 0, 0};
        for (int i = 0; i < 8; ++i) {
            const glm::vec4 c = clip * glm::vec4(i & 1 ? high.x : low.x, i & 2 ? high.y : low.y, i & 4 ? high.z : low.z, 1);
            outside[0] += c.x < -c.w;
            outside[1] += c.x > c.w;
            outside[2] += c.y < -c.w;
            outside[3] += c.y > c.w;
            outside[4] += c.z < -c.w;
            outside[5] += c.z > c.w;
        }
        for (int n : outside)
            if (n == 8) return true;
        return false;
    }

    void guiQuads(const std::vector<GuiVertex>& vertices, GLuint textureId, glm::vec4 color, bool alphaOnly) {
        if (vertices.empty()) return;
        glBindBuffer(GL_ARRAY_BUFFER, guiVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GuiVertex)), vertices.data(), GL_STREAM_DRAW);
        glBindTexture(GL_TEXTURE_2D, textureId);
        glUniform4fv(guiU.color, 1, glm::value_ptr(color));
        glUniform1i(guiU.alphaOnly, alphaOnly ? 1 : 0);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
        ++stats.drawCalls;
        stats.guiQuads += static_cast<int>(vertices.size() / 6);
    }

    static void pushQuad(std::vector<GuiVertex>& v, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
        // (x0, y0) is the lower-left corner on screen; v0 is the picture's top row.
        v.insert(v.end(), {{x0, y0, u0, v1}, {x1, y0, u1, v1}, {x1, y1, u1, v0}, {x0, y0, u0, v1}, {x1, y1, u1, v0}, {x0, y1, u0, v0}});
    }

    // A texture of one-byte or RGBA pixels without mipmaps (font atlases, movie frames),
    // made or refreshed in place.
    static void uploadPlain(GLuint& id, int& haveWidth, int& haveHeight, int width, int height, bool rgba, const void* pixels) {
        const bool made = id != 0;
        if (!made) glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        const GLenum format = rgba ? GL_RGBA : GL_RED;
        if (made && haveWidth == width && haveHeight == height) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, format, GL_UNSIGNED_BYTE, pixels);
            return;
        }
        glTexImage2D(GL_TEXTURE_2D, 0, rgba ? GL_RGBA8 : GL_R8, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        haveWidth = width;
        haveHeight = height;
    }

    GLuint fontTexture(const Font::Atlas& atlas) {
        GpuAtlas& t = fontTextures[atlas.id];
        // Glyphs are drawn into the atlas as texts first use them: refreshed when it changed.
        if (!t.id || t.version != atlas.version) {
            uploadPlain(t.id, t.width, t.height, atlas.width, atlas.height, false, atlas.alpha.data());
            t.version = atlas.version;
        }
        return t.id;
    }

    GLuint movieTexture(const MoviePlayer& player) {
        auto it = movies.find(&player);
        if (it != movies.end() && it->second.life.expired()) {  // a new player at a freed address
            glDeleteTextures(1, &it->second.id);
            movies.erase(it);
            it = movies.end();
        }
        GpuMovie& m = it != movies.end() ? it->second : movies[&player];
        if (m.life.expired()) m.life = player.lifeToken();
        if (!m.id || m.serial != player.frameSerial()) {
            uploadPlain(m.id, m.width, m.height, player.width(), player.height(), true, player.pixels().data());
            m.serial = player.frameSerial();
        }
        return m.id;
    }

    // Text placed in its rectangle by its anchor, the one rule of GuiText and TextLabel.
    void drawText(const std::string& text, int fontSize, glm::vec4 color, const Rect& rect, TextAnchor anchor) {
        if (text.empty() || !std::isfinite(rect.x + rect.y + rect.width + rect.height)) return;
        if (!fontTried) {
            fontTried = true;
            // DejaVu, then Android's fallback font for what it lacks (CJK).
            if (font.load(Font::defaultPath(), world.log)) font.addFallback(Font::fallbackPath(), world.log);
        }
        if (!font.loaded()) return;
        const Font::Layout layout = font.layout(text, fontSize, lineAlignment(anchor));
        if (font.generation() != fontGeneration) {  // the font dropped its atlases
            for (auto& [id, t] : fontTextures) glDeleteTextures(1, &t.id);
            fontTextures.clear();
            fontGeneration = font.generation();
        }
        if (!layout.atlas) return;
        const glm::vec2 corner = textTopLeft(rect, anchor, {layout.width, layout.height});
        const float left = std::round(corner.x);  // whole pixels keep small text sharp
        const float top = std::round(corner.y);
        std::vector<GuiVertex> v;
        v.reserve(layout.quads.size() * 6);
        for (const Font::Quad& q : layout.quads) pushQuad(v, left + q.x0, top - q.y1, left + q.x1, top - q.y0, q.u0, q.v0, q.u1, q.v1);
        guiQuads(v, fontTexture(*layout.atlas), color, true);
    }

    // The player's current frame over the screen, with black bars where it keeps its aspect.
    void drawMovie(const MoviePlayer& player, std::vector<GuiVertex>& v) {
        if (player.pixels().empty() || player.width() <= 0 || player.height() <= 0) return;
        const Rect r = player.screenRect(width, height);
        v.clear();
        const float w = static_cast<float>(width), h = static_cast<float>(height);
        if (r.x > 0) {
            pushQuad(v, 0, 0, r.x, h, 0, 0, 1, 1);
            pushQuad(v, r.x + r.width, 0, w, h, 0, 0, 1, 1);
        }
        if (r.y > 0) {
            pushQuad(v, 0, 0, w, r.y, 0, 0, 1, 1);
            pushQuad(v, 0, r.y + r.height, w, h, 0, 0, 1, 1);
        }
        guiQuads(v, white, {0, 0, 0, 1}, false);
        v.clear();
        pushQuad(v, r.x, r.y, r.x + r.width, r.y + r.height, 0, 0, 1, 1);
        guiQuads(v, movieTexture(player), {1, 1, 1, 1}, false);
    }

    // Debug lines over the scene as the main camera sees it: each a quad two pixels wide,
    // cut where it passes behind the camera.
    void drawDebugLines() {
        const DebugDraw* debug = world.findSystem<DebugDraw>();
        if (!debug || !debug->enabled() || debug->lines().empty()) return;
        const Camera* camera = Camera::main(world);
        if (!camera) return;
        const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
        const glm::mat4 viewProjection = camera->projectionMatrix(aspect) * camera->viewMatrix();
        const float w = static_cast<float>(width), h = static_cast<float>(height);
        auto toPixels = [&](glm::vec4 clip) {
            return glm::vec2((clip.x / clip.w * 0.5f + 0.5f) * w, (clip.y / clip.w * 0.5f + 0.5f) * h);
        };
        std::vector<const DebugDraw::Line*> order;
        order.reserve(debug->lines().size());
        for (const DebugDraw::Line& line : debug->lines()) order.push_back(&line);
        // One draw per colour.
        std::stable_sort(order.begin(), order.end(), [](const DebugDraw::Line* a, const DebugDraw::Line* b) {
            return std::lexicographical_compare(&a->color.x, &a->color.x + 4, &b->color.x, &b->color.x + 4);
        });

        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(gui);
        glUniform2f(guiU.screen, w, h);
        glUniform1i(guiU.texture, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(guiVao);
        std::vector<GuiVertex> v;
        constexpr float kNear = 1e-4f;
        for (std::size_t i = 0; i < order.size(); ++i) {
            const DebugDraw::Line& line = *order[i];
            glm::vec4 a = viewProjection * glm::vec4(line.start, 1), b = viewProjection * glm::vec4(line.end, 1);
            if (a.w < kNear && b.w < kNear) continue;  // wholly behind the camera
            if (a.w < kNear) a = glm::mix(a, b, (kNear - a.w) / (b.w - a.w));
            if (b.w < kNear) b = glm::mix(b, a, (kNear - b.w) / (a.w - b.w));
            const glm::vec2 pa = toPixels(a), pb = toPixels(b);
            glm::vec2 along = pb - pa;
            const float length = glm::length(along);
            along = length > 1e-3f ? along / length : glm::vec2(1, 0);
            const glm::vec2 side = glm::vec2(-along.y, along.x);  // half the width: one pixel
            const glm::vec2 c0 = pa - side - along * 0.5f, c1 = pb - side + along * 0.5f;
            const glm::vec2 c2 = pb + side + along * 0.5f, c3 = pa + side - along * 0.5f;
            v.insert(v.end(), {{c0.x, c0.y, 0, 0}, {c1.x, c1.y, 1, 0}, {c2.x, c2.y, 1, 1}, {c0.x, c0.y, 0, 0}, {c2.x, c2.y, 1, 1}, {c3.x, c3.y, 0, 1}});
            const bool last = i + 1 == order.size() || order[i + 1]->color != line.color;
            if (last) {
                guiQuads(v, white, line.color, false);
                v.clear();
            }
        }
        glBindVertexArray(0);
        glDisable(GL_BLEND);
    }

    void drawGui() {
        std::vector<GuiItem> items;
        std::size_t order = 0;
        for (const auto& object : world.objects()) {
            if (!object->activeInHierarchy()) continue;
            for (const auto& c : object->components()) {
                if (!c->enabled() || c->destroyRequested()) continue;
                if (dynamic_cast<const GuiTexture*>(c.get()) || dynamic_cast<const GuiText*>(c.get()) ||
                    dynamic_cast<const TextLabel*>(c.get()) || dynamic_cast<const MoviePlayer*>(c.get()))
                    items.push_back({object->transform.position().z, order++, c.get()});
            }
        }
        if (items.empty()) return;
        std::stable_sort(items.begin(), items.end(), [](const GuiItem& a, const GuiItem& b) { return a.depth < b.depth; });

        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(gui);
        glUniform2f(guiU.screen, static_cast<float>(width), static_cast<float>(height));
        glUniform1i(guiU.texture, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(guiVao);
        std::vector<GuiVertex> v;
        for (const GuiItem& item : items) {
            if (const auto* t = dynamic_cast<const GuiTexture*>(item.component)) {
                const Rect r = t->screenRect();
                if (!std::isfinite(r.x + r.y + r.width + r.height) || t->color.w <= 0) continue;
                const GLuint id = texture(t->texture, false);
                v.clear();
                pushQuad(v, r.x, r.y, r.x + r.width, r.y + r.height, 0, 0, 1, 1);
                guiQuads(v, id ? id : white, t->color, false);
            } else if (const auto* text = dynamic_cast<const GuiText*>(item.component)) {
                drawText(text->text, text->fontSize, text->color, text->screenRect(), text->anchor);
            } else if (const auto* label = dynamic_cast<const TextLabel*>(item.component)) {
                drawText(label->text, label->fontSize, label->color, label->screenRect(), label->anchor);
            } else if (const auto* movie = dynamic_cast<const MoviePlayer*>(item.component)) {
                drawMovie(*movie, v);
            }
        }
        glBindVertexArray(0);
        glDisable(GL_BLEND);
    }

    void render() {
        stats = {};
        releaseOrphans();
        if (!makeTarget(std::max(world.screen.width, 1), std::max(world.screen.height, 1))) return;
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, width, height);
        RenderSettings& settings = world.system<RenderSettings>();
        const glm::vec3 background = settings.backgroundColor;
        glClearColor(background.x, background.y, background.z, 1);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

        std::vector<Camera*> cameras = world.findAll<Camera>();
        std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
        if (cameras.empty() && !warnedNoCamera) {
            warnedNoCamera = true;
            world.log.warning("renderer: the scene has no camera; only the GUI is drawn");
        }
        if (!cameras.empty()) {
            const std::vector<MeshRenderer*> renderers = world.findAll<MeshRenderer>();
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LESS);
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            // Our front faces are clockwise as seen, in the left-handed frame the view keeps.
            glFrontFace(GL_CW);
            glDisable(GL_BLEND);
            for (std::size_t i = 0; i < cameras.size(); ++i) {
                if (i > 0) glClear(cameras[i]->clearColour ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT);
                drawScene(*cameras[i], renderers, settings);
            }
        }
        drawDebugLines();
        drawGui();
    }
};

Renderer::Renderer(World& world) : WorldSystem(world), gl_(std::make_shared<Gl>(world)) {}

Renderer::~Renderer() {
    // GL objects go with the context; stop() released them if the app asked in time.
}

bool Renderer::start(bool gles) {
    if (gl_->started) return true;
    if (!gl_->start(gles)) return false;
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
    if (!gui || gui == gl_->hookedGui) return;
    gui->enableGl(gl_->gles);
    // The hook holds the GL state weakly: a GUI that outlives this renderer gets no texture
    // instead of a call into freed memory.
    gui->textureId = [weak = std::weak_ptr<Gl>(gl_)](const std::string& name) -> void* {
        const auto gl = weak.lock();
        if (!gl || !gl->started) return nullptr;
        const GLuint id = gl->texture(name, false);
        return id ? reinterpret_cast<void*>(static_cast<std::uintptr_t>(id)) : nullptr;
    };
    gl_->hookedGui = gui;
}

void Renderer::stop() {
    if (!gl_->started) return;
    if (auto* gui = dynamic_cast<ImGuiImmediateGui*>(&world_.gui()); gui && gui == gl_->hookedGui) {
        gui->disableGl();
        gui->textureId = nullptr;
    }
    gl_->hookedGui = nullptr;
    gl_->shutdown();
}

void Renderer::sceneLoaded() { gl_->sceneLoaded(); }

Renderer::GpuCounts Renderer::gpuCounts() const { return gl_->counts(); }

bool Renderer::started() const { return gl_->started; }
void Renderer::setPresentToWindow(bool on) { gl_->presentToWindow = on; }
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
    if (auto* gui = dynamic_cast<ImGuiImmediateGui*>(&world_.gui())) gui->renderGl();
    if (gl_->presentToWindow) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, gl_->fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, gl_->width, gl_->height, 0, 0, gl_->width, gl_->height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Image Renderer::readPixels() const {
    Image image;
    if (!gl_->started || !gl_->fbo) return image;
    image.width = gl_->width;
    image.height = gl_->height;
    image.rgba.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gl_->fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL's rows run from the bottom up.
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> swap(row);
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
    const struct {
        ShaderProgram program;
        int spots, points;
    } variants[] = {{ShaderProgram::Gui, 0, 0}, {ShaderProgram::Lit, 0, 0}, {ShaderProgram::Lit, 1, 1},
                    {ShaderProgram::Lit, kMaxSpotLights, kMaxPointLights}};
    for (const auto& v : variants) {
        const GLuint program = link(v.program, GlslTarget::Gles, error, v.spots, v.points);
        if (!program) return false;
        glDeleteProgram(program);
    }
    return true;
}

}  // namespace eb
