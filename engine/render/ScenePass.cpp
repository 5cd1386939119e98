#include "engine/render/ScenePass.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GpuCache.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PointLight.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpotLight.h"

namespace eb {

namespace {

// A mesh renderer or a merged batch, ready to draw this frame.
struct Draw {
    const Material* material;
    const GpuMesh* mesh;
    glm::mat4 model;
    float distance;   // from the eye to the nearest point of its bounds
    glm::vec3 centre; // its bounds in the world, as a box about the centre
    glm::vec3 half;
};

// The world box around bounds (low, high) placed by model.
void worldBox(const glm::mat4& model, glm::vec3 low, glm::vec3 high, glm::vec3& centre, glm::vec3& half) {
    centre = glm::vec3(model * glm::vec4((low + high) * 0.5f, 1));
    const glm::vec3 h = (high - low) * 0.5f;
    half = glm::abs(glm::vec3(model[0])) * h.x + glm::abs(glm::vec3(model[1])) * h.y + glm::abs(glm::vec3(model[2])) * h.z;
}

// The view's six planes, facing in, each with its normal of unit length.
struct Frustum {
    glm::vec4 planes[6];

    explicit Frustum(const glm::mat4& clip) {
        const auto row = [&](int i) { return glm::vec4(clip[0][i], clip[1][i], clip[2][i], clip[3][i]); };
        const glm::vec4 w = row(3);
        int n = 0;
        for (int axis = 0; axis < 3; ++axis) {
            planes[n++] = w + row(axis);
            planes[n++] = w - row(axis);
        }
        for (glm::vec4& p : planes) p /= std::max(glm::length(glm::vec3(p)), 1e-20f);
    }
    bool touches(glm::vec3 centre, float radius) const {
        for (const glm::vec4& p : planes)
            if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
        return true;
    }
};

// The lights that matter for this view, at most max of them: those whose reach (a sphere of
// their range) meets the view, the nearest first and of equally near the brightest; kept in
// scene order, so a view with few lights adds them up as it always did. A light whose reach
// misses the view lights nothing that is drawn.
template <class L>
std::vector<const L*> lightsThatMatter(const std::vector<L*>& lights, int max, const Frustum& view, glm::vec3 eye) {
    struct Candidate {
        std::size_t order;
        float gap;         // from the eye to the edge of its reach; 0 inside it
        float brightness;
    };
    std::vector<Candidate> candidates;
    for (std::size_t i = 0; i < lights.size(); ++i) {
        const L& l = *lights[i];
        if (l.destroyRequested()) continue;  // goes at the end of this frame: already unlit
        const glm::vec3 at = l.transform().position();
        const float range = std::max(l.range, 0.0f);
        if (!view.touches(at, range)) continue;
        const glm::vec3 c = toLinear(l.color) * std::max(l.intensity, 0.0f);
        candidates.push_back({i, std::max(0.0f, glm::length(at - eye) - range), c.x + c.y + c.z});
    }
    if (candidates.size() > static_cast<std::size_t>(max)) {
        std::partial_sort(candidates.begin(), candidates.begin() + max, candidates.end(), [](const Candidate& a, const Candidate& b) {
            return a.gap != b.gap ? a.gap < b.gap : a.brightness > b.brightness;
        });
        candidates.resize(static_cast<std::size_t>(max));
        std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) { return a.order < b.order; });
    }
    std::vector<const L*> chosen;
    chosen.reserve(candidates.size());
    for (const Candidate& c : candidates) chosen.push_back(lights[c.order]);
    return chosen;
}

// What the lit shader takes for a light's range: 1 over its square (the shader's falloff).
float reach(float range) {
    const float r = std::max(range, 0.0001f);
    return 1.0f / (r * r);
}

}  // namespace

bool ScenePass::start(bool gles) {
    gles_ = gles;
    return litProgram(1, 1) != nullptr;
}

// Built at the first view with something to draw, so a menu without one never waits for it.
const ScenePass::DepthProgram* ScenePass::depthProgram() {
    if (!depthTried_) {
        depthTried_ = true;
        std::string error;
        depth_.id = linkProgram(ShaderProgram::Depth, gles_ ? GlslTarget::Gles : GlslTarget::Desktop, error, 0, 0, &cache_.programs());
        if (!depth_.id) {
            world_.log.error("renderer: the depth shader did not build, so every pixel is lit as drawn: " + error);
            return nullptr;
        }
        depth_.model = glGetUniformLocation(depth_.id, "uModel");
        depth_.viewProjection = glGetUniformLocation(depth_.id, "uViewProjection");
    }
    return depth_.id ? &depth_ : nullptr;
}

void ScenePass::shutdown() {
    for (auto& [key, p] : litPrograms_)
        if (p.id) glDeleteProgram(p.id);
    if (depth_.id) glDeleteProgram(depth_.id);
    forget();
}

void ScenePass::forget() {
    litPrograms_.clear();
    depth_ = {};
    depthTried_ = false;
}

int ScenePass::litKey(int spots, int points) { return spots * 64 + points; }

const ScenePass::LitProgram* ScenePass::litProgram(int spots, int points) {
    const int key = litKey(spots, points);
    if (auto it = litPrograms_.find(key); it != litPrograms_.end()) return it->second.id ? &it->second : nullptr;
    std::string error;
    LitProgram& p = litPrograms_[key];
    p.id = linkProgram(ShaderProgram::Lit, gles_ ? GlslTarget::Gles : GlslTarget::Desktop, error, spots, points, &cache_.programs());
    if (!p.id) {
        world_.log.error("renderer: the lit shader for " + std::to_string(spots) + " spot and " + std::to_string(points) +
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
    p.pointReach = u("uPointReach");
    p.fog = u("uFog");
    p.fogColor = u("uFogColor");
    p.fogDensity = u("uFogDensity");
    return &p;
}

bool ScenePass::drawCameras(const RenderSettings& settings, int width, int height) {
    std::vector<Camera*> cameras = world_.findAll<Camera>();
    if (cameras.empty()) return false;
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    RenderScene& drawn = world_.system<RenderScene>();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our front faces are clockwise as seen, in the left-handed frame the view keeps.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        if (i > 0) glClear(cameras[i]->clearColour ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT);
        draw(*cameras[i], drawn, settings, width, height);
    }
    return true;
}

void ScenePass::draw(const Camera& camera, RenderScene& scene, const RenderSettings& settings, int width, int height) {
    const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    const glm::mat4 viewProjection = camera.projectionMatrix(aspect) * camera.viewMatrix();
    const glm::vec3 eye = camera.transform().position();

    const Frustum view(viewProjection);
    glm::vec3 spotPosition[kMaxSpotLights], spotDirection[kMaxSpotLights], spotColor[kMaxSpotLights], spotCone[kMaxSpotLights];
    int spots = 0;
    for (const SpotLight* s : lightsThatMatter(scene.spotLights(), kMaxSpotLights, view, eye)) {
        const float half = glm::radians(std::clamp(s->spotAngle, 1.0f, 179.0f) * 0.5f);
        const float inner = half * std::clamp(s->innerFraction, 0.0f, 0.99f);
        spotPosition[spots] = s->transform().position();
        spotDirection[spots] = s->transform().forward();
        spotColor[spots] = toLinear(s->color) * std::max(s->intensity, 0.0f);
        spotCone[spots] = {reach(s->range), std::cos(half), std::cos(inner)};
        ++spots;
    }
    glm::vec3 pointPosition[kMaxPointLights], pointColor[kMaxPointLights];
    float pointRange[kMaxPointLights];
    int points = 0;
    for (const PointLight* p : lightsThatMatter(scene.pointLights(), kMaxPointLights, view, eye)) {
        pointPosition[points] = p->transform().position();
        pointColor[points] = toLinear(p->color) * std::max(p->intensity, 0.0f);
        pointRange[points] = std::max(p->range, 0.0f);
        ++points;
    }
    // Nearest first, so the depth test spares the software rasteriser hidden pixels; and
    // nothing whose bounds lie wholly outside the view.
    const std::vector<MeshRenderer*>& renderers = scene.meshRenderers();
    batches_.update(renderers);
    occlusion_.begin(viewProjection);
    for (const glm::mat4& box : batches_.occluders())
        if (!outsideView(viewProjection * box, glm::vec3(-0.5f), glm::vec3(0.5f))) occlusion_.addBox(box);
    std::vector<Draw> draws;
    draws.reserve(renderers.size());
    auto nearestPoint = [&](const glm::mat4& model, glm::vec3 low, glm::vec3 high) {
        const glm::vec3 local = glm::clamp(glm::vec3(glm::inverse(model) * glm::vec4(eye, 1)), low, high);
        return glm::length(glm::vec3(model * glm::vec4(local, 1)) - eye);
    };
    for (const StaticBatches::Batch& b : batches_.batches()) {
        const GpuMesh* g = cache_.mesh(b.mesh, "merged meshes");
        if (!g) continue;
        const glm::mat4 model = b.anchor ? b.anchor->localToWorld() : glm::mat4(1);
        if (outsideView(viewProjection * model, b.low, b.high) || occlusion_.hidden(model, b.low, b.high)) continue;
        draws.push_back({&b.material, g, model, nearestPoint(model, b.low, b.high), {}, {}});
        worldBox(model, b.low, b.high, draws.back().centre, draws.back().half);
    }
    for (const MeshRenderer* r : renderers) {
        if (!r->mesh || r->destroyRequested() || batches_.merged(r)) continue;
        const GpuMesh* g = cache_.mesh(r->mesh, r->object().name);
        if (!g) continue;
        const glm::mat4 model = r->transform().localToWorld();
        if (outsideView(viewProjection * model, g->low, g->high) || occlusion_.hidden(model, g->low, g->high)) continue;
        draws.push_back({&r->material, g, model, nearestPoint(model, g->low, g->high), {}, {}});
        worldBox(model, g->low, g->high, draws.back().centre, draws.back().half);
    }
    std::sort(draws.begin(), draws.end(), [](const Draw& a, const Draw& b) { return a.distance < b.distance; });

    // Each draw adds up only the point lights whose reach meets its bounds (beyond its range a
    // light gives nothing), through the program for that count: the software rasteriser pays
    // for every light on every pixel.
    std::vector<unsigned> reaching(draws.size(), 0);  // a bit for each of the frame's point lights
    int most = 0;
    for (std::size_t k = 0; k < draws.size(); ++k) {
        for (int i = 0; i < points; ++i) {
            const glm::vec3 gap = glm::max(glm::abs(pointPosition[i] - draws[k].centre) - draws[k].half, glm::vec3(0));
            if (glm::dot(gap, gap) < pointRange[i] * pointRange[i]) reaching[k] |= 1u << i;
        }
        most = std::max(most, std::popcount(reaching[k]));
    }
    // Building a program is most of a new level's first frame (the software rasteriser compiles
    // it at its first draw): a frame builds at most one more, the one for the frame's most
    // lights first, and a draw whose own is not built yet takes one for more lights, the extra
    // ones black. Adding nothing changes no pixel; within a few frames each count has its own.
    bool builtOne = false;
    auto programFor = [&](int lights) -> std::pair<const LitProgram*, int> {
        if (!litPrograms_.contains(litKey(spots, lights))) {
            for (int more = lights + 1; builtOne && more <= kMaxPointLights; ++more)
                if (litPrograms_.contains(litKey(spots, more))) return {litProgram(spots, more), more};
            builtOne = true;
        }
        return {litProgram(spots, lights), lights};
    };
    programFor(most);
    // The frame's own uniforms go to a program once a frame.
    std::vector<const LitProgram*> prepared;
    const LitProgram* current = nullptr;
    auto use = [&](const LitProgram* lit) -> const LitProgram* {
        if (!lit || lit == current) return lit;
        current = lit;
        glUseProgram(lit->id);
        if (std::find(prepared.begin(), prepared.end(), lit) != prepared.end()) return lit;
        prepared.push_back(lit);
        glUniformMatrix4fv(lit->viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform3fv(lit->cameraPosition, 1, glm::value_ptr(eye));
        glUniform3fv(lit->ambient, 1, glm::value_ptr(toLinear(settings.ambientColor)));
        glUniform1i(lit->fog, settings.fog ? 1 : 0);
        glUniform3fv(lit->fogColor, 1, glm::value_ptr(toLinear(settings.fogColor)));
        glUniform1f(lit->fogDensity, std::max(settings.fogDensity, 0.0f));
        glUniform1i(lit->mainTexture, 0);
        if (spots) {
            glUniform3fv(lit->spotPosition, spots, glm::value_ptr(spotPosition[0]));
            glUniform3fv(lit->spotDirection, spots, glm::value_ptr(spotDirection[0]));
            glUniform3fv(lit->spotColor, spots, glm::value_ptr(spotColor[0]));
            glUniform3fv(lit->spotCone, spots, glm::value_ptr(spotCone[0]));
        }
        return lit;
    };

    // The nearest draws lay down their depth first, so the lit pass below shades each of their
    // pixels once instead of once for every surface drawn over another (the software
    // rasteriser's cost is the lit pixels). As many as the view's budget of draws leaves room for.
    const auto budget = static_cast<std::size_t>(kSceneDrawBudget);
    const std::size_t early = draws.size() < budget ? std::min(draws.size(), budget - draws.size()) : 0;
    // Their depths lie a hair farther than the lit pass's own, which tests and writes as
    // always: of surfaces at one depth the first drawn still wins, so the pictures stay as
    // they were to the pixel.
    if (early && depthProgram()) {
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.0f, 4.0f);
        glUseProgram(depth_.id);
        glUniformMatrix4fv(depth_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        for (std::size_t i = 0; i < early; ++i) {
            glUniformMatrix4fv(depth_.model, 1, GL_FALSE, glm::value_ptr(draws[i].model));
            glBindVertexArray(draws[i].mesh->vao);
            glDrawElements(GL_TRIANGLES, draws[i].mesh->count, GL_UNSIGNED_INT, nullptr);
            ++stats_.drawCalls;
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    glActiveTexture(GL_TEXTURE0);
    for (std::size_t k = 0; k < draws.size(); ++k) {
        const Draw& d = draws[k];
        glm::vec3 nearPosition[kMaxPointLights], nearColor[kMaxPointLights];
        float nearReach[kMaxPointLights];
        int near = 0;
        for (int i = 0; i < points; ++i) {
            if (!(reaching[k] & (1u << i))) continue;
            nearPosition[near] = pointPosition[i];
            nearColor[near] = pointColor[i];
            nearReach[near] = reach(pointRange[i]);
            ++near;
        }
        const auto [program, lights] = programFor(near);
        for (int i = near; i < lights; ++i) {  // black: they add nothing
            nearPosition[i] = d.centre;
            nearColor[i] = glm::vec3(0);
            nearReach[i] = 1;
        }
        const LitProgram* lit = use(program);
        if (!lit) continue;
        const LitProgram& litU = *lit;
        if (lights) {
            glUniform3fv(litU.pointPosition, lights, glm::value_ptr(nearPosition[0]));
            glUniform3fv(litU.pointColor, lights, glm::value_ptr(nearColor[0]));
            glUniform1fv(litU.pointReach, lights, nearReach);
        }
        const Material& material = *d.material;
        const GpuMesh* g = d.mesh;
        const glm::mat4& model = d.model;
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
        const glm::vec4& c = material.color;
        const glm::vec4 color{srgbToLinear(c.x), srgbToLinear(c.y), srgbToLinear(c.z), c.w};
        glUniformMatrix4fv(litU.model, 1, GL_FALSE, glm::value_ptr(model));
        glUniformMatrix3fv(litU.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform4fv(litU.color, 1, glm::value_ptr(color));
        glUniform1f(litU.smoothness, std::clamp(material.smoothness, 0.0f, 1.0f));
        glUniform1f(litU.worldTiling, std::max(material.worldTiling, 0.0f));
        const GLuint t = cache_.texture(material.mainTexture, true);
        glBindTexture(GL_TEXTURE_2D, t ? t : cache_.white());
        glBindVertexArray(g->vao);
        glDrawElements(GL_TRIANGLES, g->count, GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
        stats_.triangles += g->count / 3;
    }
    glBindVertexArray(0);
}

}  // namespace eb
