/*
 * Finds the first reason why a collider's settings cannot make a shape and words it for the log;
 * an empty string means they can. The object's scale and the centre are checked for every kind of
 * shape, then only the dimensions the chosen kind uses.
 */
#include "engine/physics/ShapeCheck.h"

#include <cmath>
#include <cstdio>

#include "engine/physics/Collider.h"

namespace eb {

namespace {

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::string text(glm::vec3 v) {
    // %g gives a float at most 12 characters, as in -1.17549e-38, so three of them with the
    // punctuation need 42 and the terminator.
    char out[96];
    std::snprintf(out, sizeof out, "(%g, %g, %g)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return out;
}

std::string text(float f) {
    char out[32];
    std::snprintf(out, sizeof out, "%g", static_cast<double>(f));
    return out;
}

}  // namespace

std::string shapeProblem(const Collider& c, glm::vec3 scale, bool asCapsule) {
    // Only zero and non-finite factors are refused; a negative, mirroring scale passes.
    if (!finite(scale) || scale.x == 0 || scale.y == 0 || scale.z == 0)
        return "its object's scale " + text(scale) + " flattens it to nothing";
    if (!finite(c.centre)) return "its centre " + text(c.centre) + " is not a number";
    // With asCapsule set, the collider's own shape is disregarded: radius and height must be good,
    // while a bad box size or mesh does not matter.
    const ColliderShape kind = asCapsule ? ColliderShape::Capsule : c.shape;
    switch (kind) {
        case ColliderShape::Box:
            // Written as !(side > 0) so that a NaN side fails too.
            if (!finite(c.size) || !(c.size.x > 0) || !(c.size.y > 0) || !(c.size.z > 0))
                return "a box needs three sides above zero, its size is " + text(c.size);
            return {};
        case ColliderShape::Sphere:
            if (!(c.radius > 0) || !std::isfinite(c.radius)) return "a sphere needs a radius above zero, got " + text(c.radius);
            return {};
        case ColliderShape::Capsule:
            if (!(c.radius > 0) || !std::isfinite(c.radius)) return "a capsule needs a radius above zero, got " + text(c.radius);
            if (!(c.height > 0) || !std::isfinite(c.height)) return "a capsule needs a height above zero, got " + text(c.height);
            return {};
        case ColliderShape::Mesh: {
            if (c.meshTriangles.empty()) return "a mesh collider needs triangles and has none";
            if (c.meshTriangles.size() % 3 != 0)
                return "a mesh collider's triangle list holds " + std::to_string(c.meshTriangles.size()) +
                       " indices, not a multiple of three";
            // With 4 vertices the highest good index is 3. An empty vertex list is caught here as
            // well, since even index 0 is past it.
            for (std::uint32_t i : c.meshTriangles)
                if (i >= c.meshVertices.size())
                    return "mesh triangle index " + std::to_string(i) + " is past its " +
                           std::to_string(c.meshVertices.size()) + " vertices";
            // Checks the whole list, including vertices that no triangle uses.
            for (glm::vec3 v : c.meshVertices)
                if (!finite(v)) return "a mesh vertex " + text(v) + " is not a number";
            return {};
        }
    }
    // Reached only by a value that none of the cases names, as each case returns by itself.
    return "unknown shape";
}

}  // namespace eb
