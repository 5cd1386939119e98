#include "engine/render/StaticBatches.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

#include <glm/common.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace eb {

namespace {

bool sameMaterial(const Material& a, const Material& b) {
    return a.color == b.color && a.mainTexture == b.mainTexture && a.smoothness == b.smoothness && a.worldTiling == b.worldTiling;
}

// What a batch shares: the look, and the cell or the moving object.
struct Key {
    std::string texture;
    glm::vec4 color;
    float smoothness, tiling;
    const Transform* anchor;
    glm::ivec3 cell;
    bool operator<(const Key& o) const {
        const auto tie = [](const Key& k) {
            return std::tie(k.texture, k.color.x, k.color.y, k.color.z, k.color.w, k.smoothness, k.tiling, k.anchor, k.cell.x, k.cell.y,
                            k.cell.z);
        };
        return tie(*this) < tie(o);
    }
};

bool mergeable(const MeshRenderer& r) { return r.mesh && !r.destroyRequested() && r.mesh->problem().empty(); }

// The topmost object at or above r's that an engine subsystem moves; null when none does.
// What moves again under it (a handle turning on a swinging door) shows as a change of place.
const Transform* anchorOf(const MeshRenderer& r) {
    const Transform* anchor = nullptr;
    for (const Transform* t = &r.transform(); t && t->object().drivenInHierarchy(); t = t->parent()) anchor = t;
    return anchor;
}

// r's place in its anchor's space (the world's when none), from its own poses up to the
// anchor, so the anchor's motion never shows as a change.
glm::mat4 placeIn(const MeshRenderer& r, const Transform* anchor) {
    if (!anchor) return r.transform().localToWorld();
    glm::mat4 place(1);
    for (const Transform* t = &r.transform(); t != anchor; t = t->parent()) place = t->localMatrix() * place;
    return place;
}

bool occludes(const MeshRenderer& r, const glm::mat4& model) {
    if (r.mesh != Mesh::primitive(PrimitiveShape::Box)) return false;
    float sides[3] = {glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))};
    std::sort(sides, sides + 3);
    return sides[1] >= 1.0f;
}

}  // namespace

void StaticBatches::clear() {
    batches_.clear();
    occluders_.clear();
    members_.clear();
    merged_.clear();
    moved_.clear();
    list_.clear();
    stamp_ = 0;
}

// Whether a driver came or went is asked every frame; the place only when a transform changed.
bool StaticBatches::moved(const MeshRenderer& r, const Transform* anchor, const glm::mat4& place, bool placesChanged) const {
    return r.destroyRequested() || anchorOf(r) != anchor || (placesChanged && placeIn(r, anchor) != place);
}

void StaticBatches::update(const std::vector<MeshRenderer*>& renderers) {
    bool stale = renderers != list_;
    const std::uint64_t stamp = Transform::latestChangeStamp();
    for (const auto& [r, m] : members_) {
        if (stale) break;
        if (r->mesh.get() != m.mesh || !sameMaterial(r->material, m.material) || moved(*r, m.anchor, m.place, stamp != stamp_)) {
            moved_.insert(r);
            stale = true;
        }
    }
    stamp_ = stamp;
    if (stale) rebuild(renderers);
}

void StaticBatches::rebuild(const std::vector<MeshRenderer*>& renderers) {
    list_ = renderers;
    members_.clear();
    merged_.clear();
    batches_.clear();
    occluders_.clear();
    const std::unordered_set<const MeshRenderer*> on(renderers.begin(), renderers.end());
    std::erase_if(moved_, [&](const MeshRenderer* r) { return !on.contains(r); });  // gone, and the address may come back

    struct Part {
        MeshRenderer* renderer;
        glm::mat4 place;
    };
    std::map<Key, std::vector<Part>> groups;
    for (MeshRenderer* r : renderers) {
        if (moved_.contains(r) || !mergeable(*r)) continue;
        const Transform* anchor = anchorOf(*r);
        const glm::mat4 place = placeIn(*r, anchor);
        glm::ivec3 cell{0};
        if (!anchor) {
            if (occludes(*r, place)) {
                occluders_.push_back(place);
                members_[r] = {r->mesh.get(), nullptr, place, r->material};  // watched, merged or not
            }
            glm::vec3 low = r->mesh->positions[0], high = low;
            for (const glm::vec3& p : r->mesh->positions) {
                low = glm::min(low, p);
                high = glm::max(high, p);
            }
            cell = glm::ivec3(glm::floor(glm::vec3(place * glm::vec4((low + high) * 0.5f, 1)) / kCell));
        }
        const Material& m = r->material;
        groups[{m.mainTexture, m.color, m.smoothness, m.worldTiling, anchor, cell}].push_back({r, place});
    }
    for (const auto& [key, parts] : groups) {
        if (parts.size() < kMinMembers) continue;
        auto mesh = std::make_shared<Mesh>();
        for (const Part& part : parts) {
            const Mesh& source = *part.renderer->mesh;
            // As the lit shader takes them: the normal matrix's normals, normalised per pixel.
            const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.place)));
            const auto base = static_cast<std::uint32_t>(mesh->positions.size());
            for (std::size_t i = 0; i < source.positions.size(); ++i) {
                mesh->positions.push_back(glm::vec3(part.place * glm::vec4(source.positions[i], 1)));
                mesh->normals.push_back(normalMatrix * source.normals[i]);
                mesh->uvs.push_back(source.uvs.empty() ? glm::vec2(0) : source.uvs[i]);
            }
            for (std::uint32_t index : source.indices) mesh->indices.push_back(base + index);
            members_[part.renderer] = {&source, key.anchor, part.place, part.renderer->material};
            merged_.insert(part.renderer);
        }
        Batch batch;
        batch.low = batch.high = mesh->positions[0];
        for (const glm::vec3& p : mesh->positions) {
            batch.low = glm::min(batch.low, p);
            batch.high = glm::max(batch.high, p);
        }
        batch.material = parts.front().renderer->material;
        batch.anchor = key.anchor;
        batch.members = parts.size();
        batch.mesh = std::move(mesh);
        batches_.push_back(std::move(batch));
    }
}

}  // namespace eb
