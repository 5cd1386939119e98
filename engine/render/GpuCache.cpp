/*
 * Keeps the GPU copies in step with their sources on the CPU side. Each lookup finds an entry by
 * name, id or address, compares a version, serial or weak pointer with the source, and uploads
 * only when the copy is missing or stale. Entries keyed by address hold a weak pointer as well,
 * because a freed address may be used again. shutdown deletes the GL objects while the context
 * lives, while forget just drops their names after it is gone.
 */
#include "engine/render/GpuCache.h"

#include <vector>

#include <glm/common.hpp>

#include "engine/core/World.h"
#include "engine/render/GlProgram.h"
#include "engine/render/Mesh.h"
#include "engine/render/TextureLibrary.h"
#include "engine/video/MoviePlayer.h"

namespace eb {

GpuCache::GpuCache(World& world) : world_(world), programs_(world.log) {}

bool GpuCache::start() {
    white_ = uploadTexture(Image::filled(1, 1, {1, 1, 1, 1}), false);
    return white_ != 0;
}

void GpuCache::shutdown() {
    for (auto& [key, g] : meshes_) release(g);
    for (auto* cache : {&textures3d_, &texturesGui_})
        for (auto& [name, t] : *cache) glDeleteTextures(1, &t.id);
    for (auto& [id, t] : fontTextures_) glDeleteTextures(1, &t.id);
    for (auto& [player, m] : movies_) glDeleteTextures(1, &m.id);
    if (white_) glDeleteTextures(1, &white_);
    forget();
}

// The CPU side keeps every source (the meshes, the texture library's pixels, the font's
// atlases, the players' frames), so each copy is made again on its next use.
void GpuCache::forget() {
    meshes_.clear();
    textures3d_.clear();
    texturesGui_.clear();
    fontTextures_.clear();
    movies_.clear();
    white_ = 0;
    programs_.forget();
}

GLuint GpuCache::texture(const std::string& name, bool srgb) {
    if (name.empty()) return 0;
    const TextureLibrary::Entry* entry = world_.system<TextureLibrary>().find(name);
    if (!entry) return 0;
    auto& cache = srgb ? textures3d_ : texturesGui_;
    GpuTexture& t = cache[name];
    // Stamped on every lookup, also when the copy is current, because sceneLoaded judges by this
    // number which pictures are still in use.
    t.scene = sceneLoads_;
    // A failed upload leaves id at 0, so it is tried again at the next lookup.
    if (t.id && t.version == entry->version) return t.id;
    if (t.id) glDeleteTextures(1, &t.id);
    t.id = uploadTexture(entry->image, srgb);
    t.version = entry->version;
    return t.id;
}

const GpuMesh* GpuCache::mesh(const std::shared_ptr<const Mesh>& m, const std::string& owner) {
    auto it = meshes_.find(m.get());
    if (it != meshes_.end() && it->second.source.expired()) {  // a new mesh at a freed address
        release(it->second);
        meshes_.erase(it);
        it = meshes_.end();
    }
    if (it != meshes_.end()) return it->second.bad ? nullptr : &it->second;
    GpuMesh& g = meshes_[m.get()];
    g.source = m;
    // Must come before the loops below, which index positions, normals and uvs without checks. A
    // bad mesh keeps its entry, without GL objects, so later calls return null at the flag and the
    // error is logged once.
    if (const std::string problem = m->problem(); !problem.empty()) {
        world_.log.error("mesh of '" + owner + "' is not drawn: " + problem);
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
        // Eight floats a vertex: position at 0, normal at 3, texture coordinates at 6. That makes
        // a stride of 32 bytes with offsets of 0, 12 and 24, which the attribute pointers below
        // must match.
        data.insert(data.end(), {m->positions[i].x, m->positions[i].y, m->positions[i].z, m->normals[i].x, m->normals[i].y,
                                 m->normals[i].z, uv.x, uv.y});
    }
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &g.ibo);
    // The vertex array records this binding, so it must be made while g.vao is bound; drawing then
    // needs only the vertex array.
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
    // The pointer stays good while other meshes are added, as an unordered_map does not move its
    // elements, but not once this entry is erased.
    return &g;
}

void GpuCache::release(GpuMesh& g) {
    if (g.vao) glDeleteVertexArrays(1, &g.vao);
    if (g.vbo) glDeleteBuffers(1, &g.vbo);
    if (g.ibo) glDeleteBuffers(1, &g.ibo);
    // Resets the names too, so a second release of the same entry deletes nothing.
    g = GpuMesh{};
}

GLuint GpuCache::fontTexture(const Font::Atlas& atlas) {
    GpuAtlas& t = fontTextures_[atlas.id];
    // Glyphs are drawn into the atlas as texts first use them: refreshed when it changed.
    if (!t.id || t.version != atlas.version) {
        // The id and size are passed by reference: uploadPlain compares and updates them to
        // refresh the same texture where it can.
        uploadPlain(t.id, t.width, t.height, atlas.width, atlas.height, false, atlas.alpha.data());
        t.version = atlas.version;
    }
    return t.id;
}

void GpuCache::fontChanged(unsigned generation) {
    if (generation == fontGeneration_) return;
    dropFontTextures();
    fontGeneration_ = generation;
}

void GpuCache::dropFontTextures() {
    for (auto& [id, t] : fontTextures_) glDeleteTextures(1, &t.id);
    fontTextures_.clear();
}

GLuint GpuCache::movieTexture(const MoviePlayer& player) {
    auto it = movies_.find(&player);
    if (it != movies_.end() && it->second.life.expired()) {  // a new player at a freed address
        glDeleteTextures(1, &it->second.id);
        movies_.erase(it);
        it = movies_.end();
    }
    GpuMovie& m = it != movies_.end() ? it->second : movies_[&player];
    // A fresh entry's weak pointer is empty and counts as expired, so this is where it gets the
    // player's token.
    if (m.life.expired()) m.life = player.lifeToken();
    // While the player stays on one frame the serial does not change and nothing is uploaded.
    if (!m.id || m.serial != player.frameSerial()) {
        uploadPlain(m.id, m.width, m.height, player.width(), player.height(), true, player.pixels().data());
        m.serial = player.frameSerial();
    }
    return m.id;
}

void GpuCache::releaseOrphans() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (!it->second.source.expired()) {
            ++it;
            continue;
        }
        release(it->second);
        it = meshes_.erase(it);
    }
    for (auto it = movies_.begin(); it != movies_.end();) {
        if (!it->second.life.expired()) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->second.id);
        it = movies_.erase(it);
    }
}

// The library keeps the pixels, so a picture drawn again is uploaded again.
void GpuCache::sceneLoaded() {
    releaseOrphans();
    for (auto* cache : {&textures3d_, &texturesGui_})
        for (auto it = cache->begin(); it != cache->end();) {
            // A picture last drawn at count 3 survives the next load, as 3 >= 3, and the count
            // becomes 4. If it is not drawn by the load after that, 3 < 4 and it goes.
            if (it->second.scene >= sceneLoads_) {
                ++it;
                continue;
            }
            if (it->second.id) glDeleteTextures(1, &it->second.id);
            it = cache->erase(it);
        }
    // Counted after the sweep: done before it, pictures of the scene just left would go at once,
    // even those the new scene shares.
    ++sceneLoads_;
}

int GpuCache::meshCount() const {
    int n = 0;
    // Bad meshes have an entry but no vertex array, so they are not counted.
    for (const auto& [key, g] : meshes_) n += g.vao ? 1 : 0;
    return n;
}

int GpuCache::textureCount() const {
    int n = 0;
    for (const auto* cache : {&textures3d_, &texturesGui_})
        for (const auto& [name, t] : *cache) n += t.id ? 1 : 0;
    return n + static_cast<int>(fontTextures_.size() + movies_.size());
}

}  // namespace eb
