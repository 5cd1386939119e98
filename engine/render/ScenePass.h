#pragma once
// The renderer's scene pass (not for game/): one camera's view of the mesh renderers, lit by
// the ambient, the spot lights and the point lights, with the scene's fog. Each frame it takes
// the lights that matter for the view (their reach in view, the nearest, the brightest), up
// to the shader's counts. The lit program is built per count of lights, on first use. What
// stands still and shares a material is drawn merged (StaticBatches.h); what lies outside the
// view or wholly behind the walls is not drawn (OcclusionBuffer.h). The nearest draws lay down
// their depth first, so the lit pass shades a pixel about once.

#include <string>
#include <unordered_map>

#include <epoxy/gl.h>

#include "engine/render/OcclusionBuffer.h"
#include "engine/render/Renderer.h"
#include "engine/render/StaticBatches.h"

namespace eb {

class Camera;
class GpuCache;
class RenderScene;
class World;
struct RenderSettings;

class ScenePass {
public:
    // The draws a view's scene may make, the depth pass's among them, leaving the GUI its few.
    static constexpr int kSceneDrawBudget = 47;

    ScenePass(World& world, GpuCache& cache, Renderer::Stats& stats) : world_(world), cache_(cache), stats_(stats) {}

    bool start(bool gles);  // the program for one light of each kind; false (logged) when it fails
    void shutdown();
    void forget();  // the context went with the programs
    void sceneLoaded() { batches_.clear(); }

    // width and height: the frame's, for the aspect.
    void draw(const Camera& camera, RenderScene& scene, const RenderSettings& settings, int width, int height);
    // Every camera of the world in the order of its depth, the later ones over the earlier;
    // false when the world has none.
    bool drawCameras(const RenderSettings& settings, int width, int height);

private:
    struct LitProgram {
        GLuint id = 0;
        GLint model, viewProjection, normalMatrix, cameraPosition, color, mainTexture, smoothness, worldTiling, ambient;
        GLint spotPosition, spotDirection, spotColor, spotCone;
        GLint pointPosition, pointColor, pointReach;
        GLint fog, fogColor, fogDensity;
    };
    static int litKey(int spots, int points);
    const LitProgram* litProgram(int spots, int points);  // built on first use; null (logged) if it fails

    struct DepthProgram {
        GLuint id = 0;
        GLint model, viewProjection;
    };

    World& world_;
    GpuCache& cache_;
    Renderer::Stats& stats_;
    bool gles_ = false;
    std::unordered_map<int, LitProgram> litPrograms_;  // by light counts
    const DepthProgram* depthProgram();  // null (logged once) if it fails
    DepthProgram depth_;
    bool depthTried_ = false;
    StaticBatches batches_;
    OcclusionBuffer occlusion_;
};

}  // namespace eb
