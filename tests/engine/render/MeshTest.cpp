// Primitive meshes: drawable, the documented size, and wound so back-face culling keeps the
// outside.

#include <cmath>

#include <gtest/gtest.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/render/Mesh.h"

namespace eb {
namespace {

// Checks the geometry of the built-in primitives, the messages a mesh gives about its own faults,
// and the normals worked out for bare triangles. The primitives are measured against a table of
// expected sizes, then walked triangle by triangle to compare winding with the outward direction
// and the stored normals. The fault cases each spoil a fresh box in one way and look for a piece
// of the message.
struct Shape {
    PrimitiveShape shape;
    glm::vec3 size;
    bool closed;
};

const Shape kShapes[] = {
    {PrimitiveShape::Box, {1, 1, 1}, true},         {PrimitiveShape::Plane, {10, 0, 10}, false},
    {PrimitiveShape::Sphere, {1, 1, 1}, true},      {PrimitiveShape::Capsule, {1, 2, 1}, true},
    {PrimitiveShape::Cylinder, {1, 2, 1}, true},
};

TEST(MeshTest, PrimitivesHaveTheirSizeAndFaceOutwards) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(toString(s.shape));
        const Mesh& m = *Mesh::primitive(s.shape);
        // This has to stop the test on failure: the triangle loop below reads indices in threes
        // and uses them unchecked.
        ASSERT_EQ(m.problem(), "");
        glm::vec3 lo{1e9f}, hi{-1e9f};
        for (const glm::vec3& p : m.positions) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(hi[i] - lo[i], s.size[i], 1e-4f) << "axis " << i;
        EXPECT_NEAR(glm::length(lo + hi), 0.0f, 1e-4f);  // centred

        for (std::size_t t = 0; t < m.indices.size(); t += 3) {
            const glm::vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
            // Clockwise seen from outside, in our left-handed frame: (b - a) x (c - a) points out.
            const glm::vec3 face = glm::cross(b - a, c - a);
            // A closed shape is centred on the origin, so a triangle's middle points outwards from
            // there. The plane runs through the origin, where that product would be zero, so up is
            // used instead.
            const glm::vec3 outward = s.closed ? (a + b + c) / 3.0f : glm::vec3(0, 1, 0);
            ASSERT_GT(glm::dot(face, outward), 0) << "triangle " << t / 3;
            // 0.2 allows about 78 degrees between the face and its first corner's normal, since
            // smooth shapes have normals that lean away from the flat face.
            ASSERT_GT(glm::dot(glm::normalize(face), m.normals[m.indices[t]]), 0.2f) << "triangle " << t / 3;
        }
        for (const glm::vec3& n : m.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
    }
}

TEST(MeshTest, ProblemsAreNamed) {
    struct Case {
        const char* name;
        void (*spoil)(Mesh&);
        const char* fragment;
    };
    // Each case breaks one rule: the stray index is 0, a valid vertex, so only the count is wrong.
    const Case cases[] = {
        {"no triangles", [](Mesh& m) { m.indices.clear(); }, "no triangles"},
        {"stray index", [](Mesh& m) { m.indices.push_back(0); }, "multiple of three"},
        {"index past the end", [](Mesh& m) { m.indices[4] = 1000; }, "index 4 points past"},
        {"missing normals", [](Mesh& m) { m.normals.pop_back(); }, "normals for"},
        {"short texture coordinates", [](Mesh& m) { m.uvs.resize(2); }, "texture coordinates"},
        {"not a number", [](Mesh& m) { m.positions[3].y = std::nanf(""); }, "position or normal 3 is not a number"},
    };
    for (const Case& c : cases) {
        Mesh m = Mesh::make(PrimitiveShape::Box);
        c.spoil(m);
        EXPECT_NE(m.problem().find(c.fragment), std::string::npos) << c.name << ": " << m.problem();
    }
}

TEST(MeshTest, TrianglesFromContentGetFaceNormals) {
    // One triangle in the floor, clockwise seen from above.
    const Mesh m = Mesh::fromTriangles({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {0, 1, 2});
    ASSERT_EQ(m.problem(), "");
    // The edges (0, 0, 1) and (1, 0, 0) have the cross product (0, 1, 0), so the normal points
    // straight up.
    EXPECT_NEAR(m.normals[0].y, 1.0f, 1e-6f);
    // Index 2 has no third point here, and the next call has only two indices. Both must return a
    // mesh that names its problem, though no normal can be worked out.
    EXPECT_NE(Mesh::fromTriangles({{0, 0, 0}, {0, 0, 1}}, {0, 1, 2}).problem(), "");
    EXPECT_NE(Mesh::fromTriangles({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {0, 1}).problem(), "");
}

}  // namespace
}  // namespace eb
