#pragma once
// The scene pass's merged meshes (not for game/): mesh renderers that stand still and share a
// material are drawn as one mesh per cell of the world, laid out in world space, so a room's
// walls, floors and furniture of one look cost one draw instead of one each. The cells keep
// what lies outside the view out of the draw.
//
// What moves stays out: an object an engine subsystem drives (an animation, an agent) is never
// merged, and a member found moved, changed (mesh, material) or gone off leaves its batch for
// the rest of the scene and is drawn alone; the batches are then made again without it. The
// same holds for the boxes that hide what lies behind them (OcclusionBuffer.h).

#include <cstddef>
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

class StaticBatches {
public:
    static constexpr float kCell = 8.0f;  // metres: about a room, so a cell out of view is skipped whole
    static constexpr std::size_t kMinMembers = 2;

    struct Batch {
        std::shared_ptr<const Mesh> mesh;  // in world space
        Material material;
        glm::vec3 low{0}, high{0};  // world bounds
        std::size_t members = 0;
    };

    // Brings the batches up to date with this frame's renderers (in scene order). Cheap when
    // nothing changed: one comparison of each member's matrix and material.
    void update(const std::vector<MeshRenderer*>& renderers);
    const std::vector<Batch>& batches() const { return batches_; }
    // The big boxes among what stands still (walls, floors, ceilings: two sides of a metre or
    // more), merged or not, as the Box primitive placed by each matrix: what hides the rest.
    const std::vector<glm::mat4>& occluders() const { return occluders_; }
    bool merged(const MeshRenderer* r) const { return members_.contains(r); }
    void clear();  // a new scene

private:
    struct Member {
        const Mesh* mesh;
        glm::mat4 model;
        Material material;
    };
    void rebuild(const std::vector<MeshRenderer*>& renderers);

    std::vector<Batch> batches_;
    std::vector<glm::mat4> occluders_;
    std::vector<std::pair<const MeshRenderer*, glm::mat4>> lone_;  // occluders not merged, watched too
    std::unordered_map<const MeshRenderer*, Member> members_;
    std::unordered_set<const MeshRenderer*> moved_;  // found moving: drawn alone from then on
    std::vector<MeshRenderer*> list_;                 // the renderers the batches were made from
};

}  // namespace eb
