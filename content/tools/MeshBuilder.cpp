/*
 * Grows one mesh by adding primitive solids, with position, normal and texture coordinate kept in
 * parallel arrays, so index i means the same vertex in each. Boxes and ellipsoids are stretched
 * from a stock primitive, rings and lathed surfaces are computed point by point, and a limb is a
 * lathe with a rounded profile. All of these end in addTransformed, which paints the new vertices
 * with one swatch, while append copies another builder's mesh with its own coordinates. Both
 * finish by turning the new triangles to agree with their normals, so the shape code need not care
 * about winding.
 */
#include "content/tools/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

namespace tools {

namespace {

// The engine's rule: a triangle's corners turn so that cross(b - a, c - a) follows its normals.
void windByNormals(eb::Mesh& m, std::size_t firstIndex) {
    // Starts at firstIndex, so triangles of earlier parts are left alone.
    for (std::size_t t = firstIndex; t + 2 < m.indices.size(); t += 3) {
        const auto a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
        const glm::vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        // Swapping two corners reverses the cross product. The sum of the three normals stands in
        // for the face's direction, so the normals must be right before this runs.
        if (glm::dot(face, m.normals[a] + m.normals[b] + m.normals[c]) < 0) std::swap(m.indices[t + 1], m.indices[t + 2]);
    }
}

}  // namespace

// Positive angles follow the right-hand rule: turnX(90) takes +y to +z, turnY(90) takes +z to +x,
// turnZ(90) takes +x to +y.
glm::mat4 turnX(float degrees) { return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), {1, 0, 0}); }
glm::mat4 turnY(float degrees) { return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), {0, 1, 0}); }
glm::mat4 turnZ(float degrees) { return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), {0, 0, 1}); }

void MeshBuilder::addTransformed(const eb::Mesh& part, const glm::mat4& transform, Swatch swatch) {
    // Both taken before anything is pushed: base shifts the part's own indices, which count from
    // 0, past the vertices already here.
    const auto base = static_cast<std::uint32_t>(mesh_.positions.size());
    const std::size_t firstIndex = mesh_.indices.size();
    // The inverse transpose keeps normals perpendicular under uneven scaling: a scale of (2, 1, 2)
    // multiplies normals by (0.5, 1, 0.5) before they are normalized. The transform must be
    // invertible, so no scale may be 0.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    const glm::vec2 uv = FigurePalette::uv(swatch);
    for (std::size_t i = 0; i < part.positions.size(); ++i) {
        mesh_.positions.push_back(glm::vec3(transform * glm::vec4(part.positions[i], 1)));
        mesh_.normals.push_back(glm::normalize(normalMatrix * part.normals[i]));
        mesh_.uvs.push_back(uv);
    }
    for (std::uint32_t i : part.indices) mesh_.indices.push_back(base + i);
    windByNormals(mesh_, firstIndex);
}

MeshBuilder& MeshBuilder::ellipsoid(glm::vec3 centre, glm::vec3 radii, Swatch swatch, const glm::mat4& turn) {
    static const eb::Mesh sphere = eb::Mesh::make(eb::PrimitiveShape::Sphere);  // diameter 1
    // Read right to left: scale along the sphere's own axes, then turn, then move. With another
    // order the turn would skew the shape or swing it about the origin.
    addTransformed(sphere, glm::translate(glm::mat4(1.0f), centre) * turn * glm::scale(glm::mat4(1.0f), radii * 2.0f), swatch);
    return *this;
}

MeshBuilder& MeshBuilder::box(glm::vec3 centre, glm::vec3 half, Swatch swatch, const glm::mat4& turn) {
    static const eb::Mesh cube = eb::Mesh::make(eb::PrimitiveShape::Box);
    addTransformed(cube, glm::translate(glm::mat4(1.0f), centre) * turn * glm::scale(glm::mat4(1.0f), half * 2.0f), swatch);
    return *this;
}

// The round ends reach beyond a and b by their radii: with a and b 2 apart, ra 0.5 and rb 0.25,
// the limb runs from -0.5 to 2.25 along the line. The two points must differ, since lathe takes
// its axis from them.
MeshBuilder& MeshBuilder::limb(glm::vec3 a, glm::vec3 b, float ra, float rb, Swatch swatch, int segments) {
    const float length = glm::length(b - a);
    std::vector<glm::vec2> profile;
    constexpr int kCap = 5;
    for (int k = 0; k <= kCap; ++k) {  // round end at a
        const float t = static_cast<float>(k) / kCap * 1.5707964f;
        profile.push_back({-ra * std::cos(t), ra * std::sin(t)});
    }
    // Counts down so that the profile goes on from the rim (length, rb) to the tip (length + rb,
    // 0); the straight side is the step between the two caps.
    for (int k = kCap; k >= 0; --k) {  // round end at b
        const float t = static_cast<float>(k) / kCap * 1.5707964f;
        profile.push_back({length + rb * std::cos(t), rb * std::sin(t)});
    }
    return lathe(a, b, profile, swatch, segments);
}

MeshBuilder& MeshBuilder::ring(glm::vec3 centre, glm::vec3 axis, float major, float minor, Swatch swatch, int around, int tube) {
    const glm::vec3 w = glm::normalize(axis);
    // A helper nearly parallel to the axis would make the cross product almost zero, so a steep
    // axis uses x instead of y.
    const glm::vec3 helper = std::abs(w.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 u = glm::normalize(glm::cross(w, helper)), v = glm::cross(w, u);
    eb::Mesh m;
    for (int i = 0; i < around; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(around);
        const glm::vec3 out = u * std::cos(a) + v * std::sin(a);
        for (int j = 0; j < tube; ++j) {
            const float b = 6.2831853f * static_cast<float>(j) / static_cast<float>(tube);
            const glm::vec3 n = out * std::cos(b) + w * std::sin(b);
            m.positions.push_back(centre + out * major + n * minor);
            m.normals.push_back(n);
        }
    }
    for (int i = 0; i < around; ++i)
        for (int j = 0; j < tube; ++j) {
            // The remainders join the last row to the first, so the seam shares vertices: 16
            // around and 6 on the tube make 96 vertices and 192 triangles.
            auto at = [&](int ii, int jj) { return static_cast<std::uint32_t>((ii % around) * tube + jj % tube); };
            m.indices.insert(m.indices.end(), {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j), at(i + 1, j + 1), at(i, j + 1)});
        }
    addTransformed(m, glm::mat4(1.0f), swatch);
    return *this;
}

MeshBuilder& MeshBuilder::lathe(glm::vec3 a, glm::vec3 b, const std::vector<glm::vec2>& profile, Swatch swatch, int segments) {
    const glm::vec3 axis = glm::normalize(b - a);
    const glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 u = glm::normalize(glm::cross(axis, helper)), v = glm::cross(axis, u);
    // Close open ends with a point on the axis.
    std::vector<glm::vec2> p = profile;
    // The profile needs at least one point. {(0, 1), (2, 1)} becomes (0, 0), (0, 1), (2, 1), (2,
    // 0), a cylinder with both discs.
    if (p.front().y > 1e-4f) p.insert(p.begin(), {p.front().x, 0});
    if (p.back().y > 1e-4f) p.push_back({p.back().x, 0});

    eb::Mesh m;
    std::vector<std::uint32_t> ringStart;
    for (const glm::vec2& q : p) {
        ringStart.push_back(static_cast<std::uint32_t>(m.positions.size()));
        // A point on the axis is one vertex, not a ring of coinciding ones; the triangles below
        // fan out from it.
        const int count = q.y <= 1e-4f ? 1 : segments;
        for (int s = 0; s < count; ++s) {
            const float angle = 6.2831853f * static_cast<float>(s) / static_cast<float>(segments);
            m.positions.push_back(a + axis * q.x + (u * std::cos(angle) + v * std::sin(angle)) * q.y);
        }
    }
    // One entry past the last ring, so ringSize works for that ring too. The cylinder above with
    // 20 segments gives 0, 1, 21, 41, 42.
    ringStart.push_back(static_cast<std::uint32_t>(m.positions.size()));
    auto ringSize = [&](std::size_t r) { return ringStart[r + 1] - ringStart[r]; };
    for (std::size_t r = 0; r + 1 < p.size(); ++r) {
        const std::uint32_t r0 = ringStart[r], r1 = ringStart[r + 1];
        const auto n0 = ringSize(r), n1 = ringSize(r + 1);
        for (int s = 0; s < segments; ++s) {
            const auto s0 = static_cast<std::uint32_t>(s), s1 = static_cast<std::uint32_t>((s + 1) % segments);
            if (n0 == 1 && n1 == 1) continue;
            if (n0 == 1) {
                m.indices.insert(m.indices.end(), {r0, r1 + s0, r1 + s1});
            } else if (n1 == 1) {
                m.indices.insert(m.indices.end(), {r0 + s0, r1, r0 + s1});
            } else {
                m.indices.insert(m.indices.end(), {r0 + s0, r1 + s0, r1 + s1});
                m.indices.insert(m.indices.end(), {r0 + s0, r1 + s1, r0 + s1});
            }
        }
    }
    // Smooth normals from the faces, each face turned to point away from the inside: a piece
    // of the axis short of both ends, so that flat end discs point along the axis.
    float lo = p.front().x, hi = p.front().x;
    for (const glm::vec2& q : p) {
        lo = std::min(lo, q.x);
        hi = std::max(hi, q.x);
    }
    const float inset = 0.2f * (hi - lo);
    m.normals.assign(m.positions.size(), glm::vec3(0));
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const glm::vec3 pa = m.positions[m.indices[t]], pb = m.positions[m.indices[t + 1]], pc = m.positions[m.indices[t + 2]];
        glm::vec3 face = glm::cross(pb - pa, pc - pa);
        const glm::vec3 centre = (pa + pb + pc) / 3.0f;
        // For a profile from 0 to 2 this is held within 0.4 to 1.6. A disc at 0 is then judged
        // from 0.4, which gives a clear direction outwards; judged from its own centre, the dot
        // product would be 0.
        const float along = std::clamp(glm::dot(centre - a, axis), lo + inset, hi - inset);
        if (glm::dot(face, centre - (a + axis * along)) < 0) face = -face;
        // The cross product is not normalized, so larger faces weigh more in the shared normal.
        for (std::size_t k = 0; k < 3; ++k) m.normals[m.indices[t + k]] += face;
    }
    // A vertex whose faces add up to nothing gets the axis, as normalizing a zero vector has no
    // valid result.
    for (glm::vec3& n : m.normals) n = glm::length(n) > 1e-12f ? glm::normalize(n) : axis;
    addTransformed(m, glm::mat4(1.0f), swatch);
    return *this;
}

// Does the work of addTransformed but keeps the other mesh's texture coordinates. A mirroring
// transform is fine: the normals are mirrored with the positions and the triangles turned to
// match.
MeshBuilder& MeshBuilder::append(const MeshBuilder& other, const glm::mat4& transform) {
    const auto base = static_cast<std::uint32_t>(mesh_.positions.size());
    const std::size_t firstIndex = mesh_.indices.size();
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (std::size_t i = 0; i < other.mesh_.positions.size(); ++i) {
        mesh_.positions.push_back(glm::vec3(transform * glm::vec4(other.mesh_.positions[i], 1)));
        mesh_.normals.push_back(glm::normalize(normalMatrix * other.mesh_.normals[i]));
        mesh_.uvs.push_back(other.mesh_.uvs[i]);
    }
    for (std::uint32_t i : other.mesh_.indices) mesh_.indices.push_back(base + i);
    windByNormals(mesh_, firstIndex);
    return *this;
}

// Overwrites the swatches of everything added so far; parts added later keep their own.
MeshBuilder& MeshBuilder::uvsAt(glm::vec2 uv) {
    for (glm::vec2& each : mesh_.uvs) each = uv;
    return *this;
}

// Both coordinates fall as x and y grow: with centre (0, 0) and size 2, the corner (1, 1) gets (0,
// 0) and (-1, -1) gets (1, 1). Vertices outside the square land outside 0 to 1.
MeshBuilder& MeshBuilder::planarUvs(glm::vec2 centre, float size) {
    for (std::size_t i = 0; i < mesh_.positions.size(); ++i)
        mesh_.uvs[i] = {0.5f - (mesh_.positions[i].x - centre.x) / size, 0.5f - (mesh_.positions[i].y - centre.y) / size};
    return *this;
}

}  // namespace tools
