#pragma once
// Builds a figure part from primitives: ellipsoids, boxes and lathed tubes between two points,
// each painted with one swatch of the figure palette. Normals point outwards and triangles are
// wound as the engine's own primitives are.

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "content/tools/FigurePalette.h"
#include "engine/render/Mesh.h"

namespace tools {

using Swatch = FigurePalette::Swatch;

class MeshBuilder {
public:
    // An ellipsoid with these half-axes, turned by `turn` (a rotation matrix) about its centre.
    MeshBuilder& ellipsoid(glm::vec3 centre, glm::vec3 radii, Swatch swatch, const glm::mat4& turn = glm::mat4(1.0f));
    MeshBuilder& box(glm::vec3 centre, glm::vec3 half, Swatch swatch, const glm::mat4& turn = glm::mat4(1.0f));
    // A limb from a to b, rounded at both ends, radius ra at a and rb at b.
    MeshBuilder& limb(glm::vec3 a, glm::vec3 b, float ra, float rb, Swatch swatch, int segments = 14);
    // A ring (torus) about `axis` through `centre`: radius `major` to the middle of the tube,
    // `minor` the tube's own.
    MeshBuilder& ring(glm::vec3 centre, glm::vec3 axis, float major, float minor, Swatch swatch, int around = 16, int tube = 6);
    // A surface of revolution about the line a → b: profile points are (distance along the line
    // from a, radius); a radius of 0 closes the surface there, and the ends are closed flat.
    MeshBuilder& lathe(glm::vec3 a, glm::vec3 b, const std::vector<glm::vec2>& profile, Swatch swatch, int segments = 20);
    MeshBuilder& append(const MeshBuilder& other, const glm::mat4& transform = glm::mat4(1.0f));
    // Every vertex's texture coordinate from its x and y instead of a swatch: a picture of
    // `size` units square, centred at `centre`, upright as seen from +z.
    MeshBuilder& planarUvs(glm::vec2 centre, float size);
    // Every vertex at one texture coordinate: a part of one colour on a mesh with its own picture.
    MeshBuilder& uvsAt(glm::vec2 uv);

    eb::Mesh mesh() const { return mesh_; }

private:
    void addTransformed(const eb::Mesh& part, const glm::mat4& transform, Swatch swatch);
    eb::Mesh mesh_;
};

glm::mat4 turnX(float degrees);
glm::mat4 turnY(float degrees);
glm::mat4 turnZ(float degrees);

}  // namespace tools
