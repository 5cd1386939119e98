/*
 * Turns a mesh into the bytes of a mesh file and back. Both directions go through fixed
 * little-endian 32-bit values, so the result does not depend on the machine's byte order.
 * decodeMesh checks the header and the exact length before it allocates, then lets Mesh::problem
 * judge the contents.
 */
#include "engine/render/MeshFile.h"

#include <cstring>

namespace eb {

namespace {

constexpr char kMagic[8] = {'E', 'B', 'M', 'E', 'S', 'H', '1', '\0'};
constexpr std::uint32_t kHasUvs = 1;
// Far beyond any figure we make; keeps a damaged count from asking for gigabytes.
constexpr std::uint32_t kMaxCount = 1u << 22;

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    // Lowest byte first: 0x0102 is written as 02 01 00 00.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void putFloat(std::vector<std::uint8_t>& out, float f) {
    std::uint32_t v;
    std::memcpy(&v, &f, 4);
    put32(out, v);
}

struct Reader {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
    bool ok = true;

    std::uint32_t u32() {
        // A short read returns 0 and clears ok, which stays false, so several reads can be made
        // before one check.
        if (at + 4 > bytes.size()) {
            ok = false;
            return 0;
        }
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(bytes[at + static_cast<std::size_t>(i)]) << (8 * i);
        at += 4;
        return v;
    }
    float f32() {
        const std::uint32_t v = u32();
        float f;
        std::memcpy(&f, &v, 4);
        return f;
    }
};

}  // namespace

std::vector<std::uint8_t> encodeMesh(const Mesh& mesh) {
    std::vector<std::uint8_t> out(kMagic, kMagic + 8);
    // Texture coordinates that do not match the positions in number are left out, and missing
    // normals are written as upward ones. The length thus agrees with the header.
    const bool uvs = !mesh.uvs.empty() && mesh.uvs.size() == mesh.positions.size();
    put32(out, static_cast<std::uint32_t>(mesh.positions.size()));
    put32(out, static_cast<std::uint32_t>(mesh.indices.size()));
    put32(out, uvs ? kHasUvs : 0);
    for (const auto& p : mesh.positions)
        for (int i = 0; i < 3; ++i) putFloat(out, p[i]);
    for (std::size_t v = 0; v < mesh.positions.size(); ++v) {
        const glm::vec3 n = v < mesh.normals.size() ? mesh.normals[v] : glm::vec3(0, 1, 0);
        for (int i = 0; i < 3; ++i) putFloat(out, n[i]);
    }
    if (uvs)
        for (const auto& t : mesh.uvs) {
            putFloat(out, t.x);
            putFloat(out, t.y);
        }
    for (std::uint32_t i : mesh.indices) put32(out, i);
    return out;
}

Mesh decodeMesh(std::span<const std::uint8_t> bytes, std::string& problem) {
    Mesh mesh;
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kMagic, 8) != 0) {
        problem = "it is not a mesh file";
        return {};
    }
    Reader r{bytes, 8};
    const std::uint32_t vertices = r.u32(), indices = r.u32(), flags = r.u32();
    if (!r.ok || vertices > kMaxCount || indices > kMaxCount || (flags & ~kHasUvs) != 0) {
        problem = "its header is damaged";
        return {};
    }
    // 8 floats a vertex with texture coordinates, 6 without. The 20 below is the 8-byte mark and
    // three header values: 3 vertices and 3 indices without texture coordinates need 20 + 4 × (18
    // + 3) = 104 bytes.
    const std::size_t floats = static_cast<std::size_t>(vertices) * ((flags & kHasUvs) ? 8 : 6);
    if (bytes.size() != 20 + 4 * (floats + indices)) {
        problem = "its length does not match its header";
        return {};
    }
    mesh.positions.resize(vertices);
    mesh.normals.resize(vertices);
    // The length is proven by now, so these reads cannot run out. Braces guarantee that the three
    // calls run from left to right.
    for (auto& p : mesh.positions) p = {r.f32(), r.f32(), r.f32()};
    for (auto& n : mesh.normals) n = {r.f32(), r.f32(), r.f32()};
    if (flags & kHasUvs) {
        mesh.uvs.resize(vertices);
        for (auto& t : mesh.uvs) t = {r.f32(), r.f32()};
    }
    mesh.indices.resize(indices);
    for (auto& i : mesh.indices) i = r.u32();
    // Also clears any old text in problem when the mesh is good, so callers can test the string
    // alone.
    problem = mesh.problem();
    if (!problem.empty()) return {};
    return mesh;
}

}  // namespace eb
