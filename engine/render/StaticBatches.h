#pragma once
// The scene pass's merged meshes (not for game/): mesh renderers that share a material and
// keep their places are drawn as one mesh, so a room's walls, floors and furniture of one look
// cost one draw instead of one each.
//   - What stands still is merged per cell of the world, in world space; the cells keep what
//     lies outside the view out of the draw.
//   - The pieces of something an engine subsystem moves (a door's leaf, panels and handle under
//     the animated hinge) are merged in the space of the moving object, and drawn where it is.
// A member found moved against the rest, changed (mesh, material) or gone off leaves its
// batch for the rest of the scene and is drawn alone; the batches are then made again without
// it. The same holds for the boxes that hide what lies behind them (OcclusionBuffer.h).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace eb {

class MeshRenderer;
class Transform;

class StaticBatches {
public:
    static constexpr float kCell = 8.0f;  // metres: about a room, so a cell out of view is skipped whole
    static constexpr std::size_t kMinMembers = 2;

    struct Batch {
        std::shared_ptr<const Mesh> mesh;  // in the anchor's space
        Material material;
        const Transform* anchor = nullptr;  // the moving object it is drawn with; null: the world
        glm::vec3 low{0}, high{0};          // bounds in the anchor's space
        std::size_t members = 0;
    };

    // Brings the batches up to date with this frame's renderers (in scene order). Nothing is
    // looked at when no transform changed; else one comparison of each member's place.
    void update(const std::vector<MeshRenderer*>& renderers);
    const std::vector<Batch>& batches() const { return batches_; }
    bool merged(const MeshRenderer* r) const { return merged_.contains(r); }
    // The big boxes among what stands still (walls, floors, ceilings: two sides of a metre or
    // more), merged or not, as the Box primitive placed by each matrix: what hides the rest.
    const std::vector<glm::mat4>& occluders() const { return occluders_; }
    void clear();  // a new scene

private:
    struct Member {
        const Mesh* mesh;
        const Transform* anchor;
        glm::mat4 place;  // in the anchor's space
        Material material;
    };
    void rebuild(const std::vector<MeshRenderer*>& renderers);
    bool moved(const MeshRenderer& r, const Transform* anchor, const glm::mat4& place, bool placesChanged) const;

    std::vector<Batch> batches_;
    std::vector<glm::mat4> occluders_;
    std::unordered_map<const MeshRenderer*, Member> members_;  // merged, and lone occluders
    std::unordered_set<const MeshRenderer*> merged_;
    std::unordered_set<const MeshRenderer*> moved_;  // found moving: drawn alone from then on
    std::vector<MeshRenderer*> list_;                 // the renderers the batches were made from
    std::uint64_t stamp_ = 0;                         // the transforms' latest change then
};

}  // namespace eb
