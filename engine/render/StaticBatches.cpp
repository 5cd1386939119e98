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
#include "engine/render/MeshRenderer.h"

namespace eb {

namespace {

bool sameMaterial(const Material& a, const Material& b) {
    return a.color == b.color && a.mainTexture == b.mainTexture && a.smoothness == b.smoothness && a.worldTiling == b.worldTiling;
}

// What a batch shares: the look and the cell.
struct Key {
    std::string texture;
    glm::vec4 color;
    float smoothness, tiling;
    glm::ivec3 cell;
    bool operator<(const Key& o) const {
        const auto tie = [](const Key& k) {
            return std::tie(k.texture, k.color.x, k.color.y, k.color.z, k.color.w, k.smoothness, k.tiling, k.cell.x, k.cell.y, k.cell.z);
        };
        return tie(*this) < tie(o);
    }
};

bool mergeable(const MeshRenderer& r) {
    return r.mesh && !r.destroyRequested() && !r.object().drivenInHierarchy() && r.mesh->problem().empty();
}

bool occludes(const MeshRenderer& r, const glm::mat4& model) {
    if (r.mesh != Mesh::primitive(PrimitiveShape::Box)) return false;
    float sides[3] = {glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))};
    std::sort(sides, sides + 3);
    return sides[1] >= 1.0f;
}

bool changed(const MeshRenderer& r, const glm::mat4& model) {
    return r.destroyRequested() || r.object().drivenInHierarchy() || r.transform().localToWorld() != model;
}

}  // namespace

void StaticBatches::clear() {
    batches_.clear();
    occluders_.clear();
    lone_.clear();
    members_.clear();
    moved_.clear();
    list_.clear();
}

void StaticBatches::update(const std::vector<MeshRenderer*>& renderers) {
    bool stale = renderers != list_;
    if (!stale)
        for (const auto& [r, m] : members_)
            if (r->mesh.get() != m.mesh || !sameMaterial(r->material, m.material) || changed(*r, m.model)) {
                moved_.insert(r);
                stale = true;
            }
    if (!stale)
        for (const auto& [r, model] : lone_)
            if (r->mesh != Mesh::primitive(PrimitiveShape::Box) || changed(*r, model)) {
                moved_.insert(r);
                stale = true;
            }
    if (stale) rebuild(renderers);
}

void StaticBatches::rebuild(const std::vector<MeshRenderer*>& renderers) {
    list_ = renderers;
    members_.clear();
    batches_.clear();
    occluders_.clear();
    lone_.clear();
    const std::unordered_set<const MeshRenderer*> on(renderers.begin(), renderers.end());
    std::erase_if(moved_, [&](const MeshRenderer* r) { return !on.contains(r); });  // gone, and the address may come back

    struct Part {
        MeshRenderer* renderer;
        glm::mat4 model;
    };
    std::map<Key, std::vector<Part>> groups;
    for (MeshRenderer* r : renderers) {
        if (moved_.contains(r) || !mergeable(*r)) continue;
        const glm::mat4 model = r->transform().localToWorld();
        if (occludes(*r, model)) occluders_.push_back(model);
        glm::vec3 low = r->mesh->positions[0], high = low;
        for (const glm::vec3& p : r->mesh->positions) {
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
        const glm::vec3 centre = glm::vec3(model * glm::vec4((low + high) * 0.5f, 1));
        const Material& m = r->material;
        groups[{m.mainTexture, m.color, m.smoothness, m.worldTiling, glm::ivec3(glm::floor(centre / kCell))}].push_back({r, model});
    }
    for (const auto& [key, parts] : groups) {
        if (parts.size() < kMinMembers) {
            for (const Part& part : parts)
                if (occludes(*part.renderer, part.model)) lone_.push_back({part.renderer, part.model});
            continue;
        }
        auto mesh = std::make_shared<Mesh>();
        for (const Part& part : parts) {
            const Mesh& source = *part.renderer->mesh;
            // As the lit shader takes them: the normal matrix's normals, normalised per pixel.
            const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.model)));
            const auto base = static_cast<std::uint32_t>(mesh->positions.size());
            for (std::size_t i = 0; i < source.positions.size(); ++i) {
                mesh->positions.push_back(glm::vec3(part.model * glm::vec4(source.positions[i], 1)));
                mesh->normals.push_back(normalMatrix * source.normals[i]);
                mesh->uvs.push_back(source.uvs.empty() ? glm::vec2(0) : source.uvs[i]);
            }
            for (std::uint32_t index : source.indices) mesh->indices.push_back(base + index);
            members_[part.renderer] = {&source, part.model, part.renderer->material};
        }
        Batch batch;
        batch.low = batch.high = mesh->positions[0];
        for (const glm::vec3& p : mesh->positions) {
            batch.low = glm::min(batch.low, p);
            batch.high = glm::max(batch.high, p);
        }
        batch.material = parts.front().renderer->material;
        batch.members = parts.size();
        batch.mesh = std::move(mesh);
        batches_.push_back(std::move(batch));
    }
}

}  // namespace eb
