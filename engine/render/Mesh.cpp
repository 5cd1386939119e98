/*
 * Builds triangle meshes and checks them. The primitives come from two generators, flat patches
 * and profiles swept around the y axis, which append to a mesh through addTriangle without caring
 * which way the triangles turn. Mesh::make then runs windByNormals over the result, so the normals
 * decide the winding. fromTriangles takes ready triangles instead, keeps their winding and derives
 * the normals from it. problem() is the gate for meshes from outside: it names the first fault it
 * meets.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

namespace eb {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Turns each triangle so that it is clockwise seen from the side its normals face.
void windByNormals(Mesh& m) {
    // The normals must be right before this runs, as they are the reference. A box face on the
    // negative side shows why it is needed: addPatch gets the same two edge vectors for both
    // sides, so their cross product points along the positive axis and the negative face's
    // triangles are swapped here.
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const auto a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
        const glm::vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        if (glm::dot(face, m.normals[a] + m.normals[b] + m.normals[c]) < 0) std::swap(m.indices[t + 1], m.indices[t + 2]);
    }
}

// The vertices must already be in the mesh, since the area is measured from them.
void addTriangle(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const glm::vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    // The squared length is compared with a small limit, not with zero, because the cosine of a
    // rounded quarter turn is not exactly 0 and leaves the pole's ring a tiny radius.
    if (glm::dot(face, face) < 1e-14f) return;  // the pole of a revolved shape
    m.indices.insert(m.indices.end(), {a, b, c});
}

// A flat rectangle of (cells × cells) quads: centre, two edge half-vectors and its normal.
void addPatch(Mesh& m, glm::vec3 centre, glm::vec3 halfU, glm::vec3 halfV, glm::vec3 normal, int cells, float uvScale) {
    // Indices count from the vertices already there, so several patches can share one mesh.
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    // Both loops include the last value, as n cells need n + 1 vertices a side: the plane's 10
    // cells give 11 × 11 = 121 vertices and 200 triangles.
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(cells), v = static_cast<float>(j) / static_cast<float>(cells);
            // 2u - 1 maps 0..1 to -1..1, so the patch reaches one half-vector to each side of its
            // centre.
            m.positions.push_back(centre + halfU * (2 * u - 1) + halfV * (2 * v - 1));
            m.normals.push_back(normal);
            m.uvs.push_back({u * uvScale, v * uvScale});
        }
    const auto row = static_cast<std::uint32_t>(cells + 1);
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            const std::uint32_t a = base + static_cast<std::uint32_t>(j) * row + static_cast<std::uint32_t>(i);
            addTriangle(m, a, a + 1, a + row + 1);
            addTriangle(m, a, a + row + 1, a + row);
        }
}

struct ProfilePoint {
    float radius, y;    // distance from the y axis, height
    float nr, ny;       // the normal in the (radius, y) plane
    float v;            // texture coordinate along the profile
};

// Sweeps a profile around the y axis.
void revolve(Mesh& m, const std::vector<ProfilePoint>& profile, int segments) {
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    for (const ProfilePoint& p : profile)
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float a = u * 2 * kPi;
            const float sx = std::sin(a), cz = std::cos(a);
            m.positions.push_back({p.radius * sx, p.y, p.radius * cz});
            m.normals.push_back(glm::normalize(glm::vec3(p.nr * sx, p.ny, p.nr * cz)));
            m.uvs.push_back({u, p.v});
        }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (std::size_t r = 0; r + 1 < profile.size(); ++r)
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a = base + static_cast<std::uint32_t>(r) * row + static_cast<std::uint32_t>(s);
            // Where one ring is a pole, two of the quad's corners meet and addTriangle drops one
            // of the two triangles. The sphere's 17 rings make 16 × 24 × 2 = 768 triangles, less
            // 24 at each pole: 720.
            addTriangle(m, a, a + 1, a + row + 1);
            addTriangle(m, a, a + row + 1, a + row);
        }
}

// A half sphere of radius r centred at height y0, upper (dir 1) or lower (dir -1).
void hemisphereProfile(std::vector<ProfilePoint>& out, float r, float y0, int dir, int rings, float v0, float v1) {
    for (int i = 0; i <= rings; ++i) {
        // From the equator to the pole.
        const float t = static_cast<float>(i) / static_cast<float>(rings);
        const float a = t * kPi * 0.5f;
        const float nr = std::cos(a), ny = std::sin(a) * static_cast<float>(dir);
        out.push_back({r * nr, y0 + r * ny, nr, ny, v0 + (v1 - v0) * t});
    }
}

Mesh makeBox() {
    Mesh m;
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int a = 0; a < 3; ++a)
        for (int sign = -1; sign <= 1; sign += 2) {
            // The other two axes follow in cyclic order and span the face. Each face has its own
            // four vertices, so the edges stay sharp.
            const glm::vec3 n = axes[a] * static_cast<float>(sign);
            const glm::vec3 u = axes[(a + 1) % 3] * 0.5f, v = axes[(a + 2) % 3] * 0.5f;
            addPatch(m, n * 0.5f, u, v, n, 1, 1.0f);
        }
    return m;
}

Mesh makeSphere() {
    std::vector<ProfilePoint> profile;
    std::vector<ProfilePoint> upper;
    hemisphereProfile(profile, 0.5f, 0, -1, 8, 0.5f, 0.0f);
    std::reverse(profile.begin(), profile.end());  // from the south pole up to the equator
    hemisphereProfile(upper, 0.5f, 0, 1, 8, 0.5f, 1.0f);
    // Skips the upper half's first point: it is the equator again, already the last point of the
    // lower half, and would add a ring of empty quads.
    profile.insert(profile.end(), upper.begin() + 1, upper.end());
    Mesh m;
    revolve(m, profile, 24);
    return m;
}

Mesh makeCapsule() {
    std::vector<ProfilePoint> profile;
    std::vector<ProfilePoint> upper;
    hemisphereProfile(profile, 0.5f, -0.5f, -1, 6, 0.25f, 0.0f);
    std::reverse(profile.begin(), profile.end());
    hemisphereProfile(upper, 0.5f, 0.5f, 1, 6, 0.75f, 1.0f);
    // Both equators stay here, at heights -0.5 and 0.5 with level normals. The band revolve lays
    // between them is the straight side, and v runs from 0.25 to 0.75 over it.
    profile.insert(profile.end(), upper.begin(), upper.end());  // the straight middle joins the two
    Mesh m;
    revolve(m, profile, 24);
    return m;
}

Mesh makeCylinder() {
    Mesh m;
    // The side, the top disc and the bottom disc are separate sweeps. Their rims repeat the same
    // positions with other normals, which keeps the edge sharp under lighting.
    revolve(m, {{0.5f, -1, 1, 0, 0}, {0.5f, 1, 1, 0, 1}}, 24);
    revolve(m, {{0, 1, 0, 1, 0}, {0.5f, 1, 0, 1, 1}}, 24);
    revolve(m, {{0.5f, -1, 0, -1, 0}, {0, -1, 0, -1, 1}}, 24);
    return m;
}

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

const char* toString(PrimitiveShape shape) {
    switch (shape) {
        case PrimitiveShape::Box: return "box";
        case PrimitiveShape::Plane: return "plane";
        case PrimitiveShape::Sphere: return "sphere";
        case PrimitiveShape::Capsule: return "capsule";
        case PrimitiveShape::Cylinder: return "cylinder";
    }
    // Reached only by a value cast from outside the enumeration.
    return "?";
}

Mesh Mesh::make(PrimitiveShape shape) {
    Mesh m;
    switch (shape) {
        case PrimitiveShape::Box: m = makeBox(); break;
        // The edge vectors are z then x because z × x points to +y, the plane's normal. The
        // texture scale of 10 over 10 cells repeats the picture once per unit.
        case PrimitiveShape::Plane: addPatch(m, {0, 0, 0}, {0, 0, 5}, {5, 0, 0}, {0, 1, 0}, 10, 10.0f); break;
        case PrimitiveShape::Sphere: m = makeSphere(); break;
        case PrimitiveShape::Capsule: m = makeCapsule(); break;
        case PrimitiveShape::Cylinder: m = makeCylinder(); break;
    }
    windByNormals(m);
    return m;
}

std::shared_ptr<const Mesh> Mesh::primitive(PrimitiveShape shape) {
    // All five are built on the first call, whichever is asked for. The order must match the
    // enumeration, because the shape's value is the index. Later calls return the same pointers,
    // so a mesh can be recognised as a primitive by comparing pointers.
    static const std::array<std::shared_ptr<const Mesh>, 5> made = {
        std::make_shared<const Mesh>(make(PrimitiveShape::Box)), std::make_shared<const Mesh>(make(PrimitiveShape::Plane)),
        std::make_shared<const Mesh>(make(PrimitiveShape::Sphere)), std::make_shared<const Mesh>(make(PrimitiveShape::Capsule)),
        std::make_shared<const Mesh>(make(PrimitiveShape::Cylinder))};
    return made[static_cast<std::size_t>(shape)];
}

Mesh Mesh::fromTriangles(std::vector<glm::vec3> positions, std::vector<std::uint32_t> indices) {
    // Flat shading: each triangle gets its own corners, so its normal is its face's.
    Mesh m;
    if (indices.size() % 3 != 0) {
        m.indices = std::move(indices);  // left for problem() to name
        m.positions = std::move(positions);
        m.normals.resize(m.positions.size());
        return m;
    }
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        if (indices[t] >= positions.size() || indices[t + 1] >= positions.size() || indices[t + 2] >= positions.size()) {
            m.indices.push_back(static_cast<std::uint32_t>(m.positions.size() + positions.size() + 1));
            continue;  // problem() reports an index out of range
        }
        const glm::vec3 a = positions[indices[t]], b = positions[indices[t + 1]], c = positions[indices[t + 2]];
        glm::vec3 n = glm::cross(b - a, c - a);
        const float len = glm::length(n);
        // A triangle without area has no direction, and dividing by its zero length would give
        // normals that problem() refuses, so it gets an upward one. For a normal case, corners
        // (0,0,0), (0,0,1) and (1,0,0) give (0,1,0).
        n = len > 0 ? n / len : glm::vec3(0, 1, 0);
        const auto base = static_cast<std::uint32_t>(m.positions.size());
        for (const glm::vec3& p : {a, b, c}) {
            m.positions.push_back(p);
            m.normals.push_back(n);
        }
        // Corners are not shared: a square of 4 positions and 6 indices comes out with 6
        // positions. Texture coordinates stay empty.
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
    }
    return m;
}

// The order matters: the sizes are compared before the last loop, which reads a normal for every
// position.
std::string Mesh::problem() const {
    if (positions.empty() || indices.empty()) return "it has no triangles";
    if (indices.size() % 3 != 0) return "its index count (" + std::to_string(indices.size()) + ") is not a multiple of three";
    if (normals.size() != positions.size()) return "it has " + std::to_string(normals.size()) + " normals for " + std::to_string(positions.size()) + " positions";
    if (!uvs.empty() && uvs.size() != positions.size()) return "it has " + std::to_string(uvs.size()) + " texture coordinates for " + std::to_string(positions.size()) + " positions";
    for (std::size_t i = 0; i < indices.size(); ++i)
        if (indices[i] >= positions.size()) return "index " + std::to_string(i) + " points past the last position";
    for (std::size_t i = 0; i < positions.size(); ++i)
        if (!finite(positions[i]) || !finite(normals[i])) return "position or normal " + std::to_string(i) + " is not a number";
    return {};
}

}  // namespace eb
