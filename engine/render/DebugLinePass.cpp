/*
 * Draws the lines collected by DebugDraw as thin quads through the GUI pass. Each world-space line
 * is taken to clip space with the main camera, cut at a small positive w, mapped to pixels and
 * widened there, so its thickness does not change with distance. The vertices gather in one list,
 * which is handed over between the GUI's begin and end.
 */
#include "engine/render/DebugLinePass.h"

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/DebugDraw.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GuiPass.h"

namespace eb {

void DebugLinePass::draw(int width, int height) {
    const DebugDraw* debug = world_.findSystem<DebugDraw>();
    // Both early returns come before gui_.begin(), so begin and end stay paired.
    if (!debug || !debug->enabled() || debug->lines().empty()) return;
    const Camera* camera = Camera::main(world_);
    if (!camera) return;
    const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    const glm::mat4 viewProjection = camera->projectionMatrix(aspect) * camera->viewMatrix();
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    auto toPixels = [&](glm::vec4 clip) {
        // The divide by w gives -1..1, which maps to 0..size: with w = 800, -1 lands at 0, 0 at
        // 400 and 1 at 800. The caller must have cut w to a positive value first.
        return glm::vec2((clip.x / clip.w * 0.5f + 0.5f) * w, (clip.y / clip.w * 0.5f + 0.5f) * h);
    };
    std::vector<const DebugDraw::Line*> order;
    order.reserve(debug->lines().size());
    for (const DebugDraw::Line& line : debug->lines()) order.push_back(&line);
    // By colour, as they always were drawn: where lines cross, the same one lies on top.
    std::stable_sort(order.begin(), order.end(), [](const DebugDraw::Line* a, const DebugDraw::Line* b) {
        return std::lexicographical_compare(&a->color.x, &a->color.x + 4, &b->color.x, &b->color.x + 4);
    });

    gui_.begin(width, height);
    std::vector<GuiVertex> v;
    constexpr float kNear = 1e-4f;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const DebugDraw::Line& line = *order[i];
        glm::vec4 a = viewProjection * glm::vec4(line.start, 1), b = viewProjection * glm::vec4(line.end, 1);
        if (a.w < kNear && b.w < kNear) continue;  // wholly behind the camera
        // Cuts in clip space, before the divide: a.w = -1 and b.w = 1 give a factor of about 0.5,
        // so a moves to the middle. At most one of the two cuts runs, as lines with both ends
        // behind were skipped.
        if (a.w < kNear) a = glm::mix(a, b, (kNear - a.w) / (b.w - a.w));
        if (b.w < kNear) b = glm::mix(b, a, (kNear - b.w) / (a.w - b.w));
        const glm::vec2 pa = toPixels(a), pb = toPixels(b);
        glm::vec2 along = pb - pa;
        const float length = glm::length(along);
        // A line seen end-on has no direction to normalise; the fixed one makes it a small dot
        // instead of dividing by zero.
        along = length > 1e-3f ? along / length : glm::vec2(1, 0);
        const glm::vec2 side = glm::vec2(-along.y, along.x);  // half the width: one pixel
        const glm::vec2 c0 = pa - side - along * 0.5f, c1 = pb - side + along * 0.5f;
        const glm::vec2 c2 = pb + side + along * 0.5f, c3 = pa + side - along * 0.5f;
        const glm::vec4 c = line.color;
        v.insert(v.end(), {{c0.x, c0.y, 0, 0, c}, {c1.x, c1.y, 1, 0, c}, {c2.x, c2.y, 1, 1, c}, {c0.x, c0.y, 0, 0, c}, {c2.x, c2.y, 1, 1, c},
                           {c3.x, c3.y, 0, 1, c}});
    }
    gui_.quads(v, gui_.white());  // every colour in one draw: the colour is the vertices'
    gui_.end();
}

}  // namespace eb
