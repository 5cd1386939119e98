#pragma once
// Triangles in an object's own space. Front faces are wound clockwise seen from outside (the
// same way as the level's static geometry), and normals point outwards.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace eb {

enum class PrimitiveShape { Box, Plane, Sphere, Capsule, Cylinder };

struct Mesh {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;     // one per position
    std::vector<glm::vec2> uvs;         // one per position, or empty
    std::vector<std::uint32_t> indices; // three per triangle

    // Primitives, all about one unit across and centred on the origin:
    // box 1 × 1 × 1; plane 10 × 10 in x and z facing +y; sphere of diameter 1;
    // capsule 1 wide and 2 tall along y; cylinder 1 wide and 2 tall along y.
    static std::shared_ptr<const Mesh> primitive(PrimitiveShape shape);  // shared, made once
    static Mesh make(PrimitiveShape shape);

    // From our content: positions and triangles; normals are made when missing (flat).
    static Mesh fromTriangles(std::vector<glm::vec3> positions, std::vector<std::uint32_t> indices);

    // Empty when the mesh can be drawn; otherwise what is wrong with it (for the log).
    std::string problem() const;
    std::size_t triangleCount() const { return indices.size() / 3; }
};

const char* toString(PrimitiveShape shape);

}  // namespace eb
