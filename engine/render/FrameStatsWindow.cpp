/*
 * Registers a "Frame" window with the world's DebugWindows. Its callback reads the clock, the
 * object count, the renderer and the debug lines afresh whenever it is drawn, so no figures are
 * stored between frames.
 */
#include "engine/render/FrameStatsWindow.h"

#include <imgui.h>

#include "engine/core/DebugDraw.h"
#include "engine/core/World.h"
#include "engine/render/DebugWindows.h"
#include "engine/render/Renderer.h"

namespace eb {

int addFrameStatsWindow(World& world) {
    return world.system<DebugWindows>().add("Frame", [&world] {
        const float dt = world.time.unscaledDeltaTime;
        // A dt of 0.02 prints 20.0 ms and 50 per second; a dt of 0 prints a rate of 0 instead of
        // dividing.
        ImGui::Text("frame %ld, %.1f ms (%.0f per second)", world.time.frameCount, dt * 1000.0f, dt > 0 ? 1.0f / dt : 0.0f);
        ImGui::Text("objects %zu, time scale %.2f", world.objectCount(), world.time.timeScale);
        if (const Renderer* renderer = world.findSystem<Renderer>()) {
            const Renderer::Stats& s = renderer->stats();
            const Renderer::GpuCounts c = renderer->gpuCounts();
            ImGui::Text("draw calls %d, triangles %d, GUI quads %d", s.drawCalls, s.triangles, s.guiQuads);
            ImGui::Text("GPU meshes %d, textures %d", c.meshes, c.textures);
        }
        if (const DebugDraw* debug = world.findSystem<DebugDraw>()) ImGui::Text("debug lines %zu", debug->lines().size());
    }, true);
}

}  // namespace eb
