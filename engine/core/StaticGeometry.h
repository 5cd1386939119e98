#pragma once
// Implemented by components that are part of the level's fixed, solid geometry (static solid
// colliders). The navigation mesh is built from every active one when a scene starts; the
// two subsystems meet only here.

#include <vector>

#include <glm/vec3.hpp>

namespace eb {

class StaticGeometry {
public:
    virtual ~StaticGeometry() = default;
    // False while the component is not solid static geometry (a trigger, a moving body, off).
    virtual bool isStaticGeometry() const = 0;
    // Appends world-space triangles, three points each, wound clockwise seen from outside.
    virtual void appendWorldTriangles(std::vector<glm::vec3>& out) const = 0;
};

}  // namespace eb
