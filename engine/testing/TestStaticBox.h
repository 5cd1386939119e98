#pragma once
// Level geometry for tests and benchmarks that need no physics: a solid box, or a list of
// triangles, that hands its world-space triangles to the navigation mesh. Both follow their
// object's transform.
//
//   auto& floor = world.create("Floor").add<eb::TestStaticBox>();
//   floor.size = {20, 0.2f, 20};

#include <array>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticGeometry.h"

namespace eb {

class TestStaticTriangles : public Component, public StaticGeometry {
public:
    std::vector<glm::vec3> points;  // three per triangle, in the object's space, clockwise seen from outside
    bool solid = true;

    bool isStaticGeometry() const override { return solid; }
    void appendWorldTriangles(std::vector<glm::vec3>& out) const override {
        for (const glm::vec3& p : points) out.push_back(transform().transformPoint(p));
    }
};

class TestStaticBox : public Component, public StaticGeometry {
public:
    glm::vec3 center{0, 0, 0};  // in the object's space
    glm::vec3 size{1, 1, 1};
    bool solid = true;

    bool isStaticGeometry() const override { return solid; }
    void appendWorldTriangles(std::vector<glm::vec3>& out) const override {
        const glm::vec3 h = 0.5f * size;
        // Faces as (outward axis, two in-plane axes); each triangle is turned to face outwards.
        const std::array<glm::vec3, 3> axes{glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)};
        for (int a = 0; a < 3; ++a) {
            for (float sign : {-1.0f, 1.0f}) {
                const glm::vec3 n = axes[static_cast<std::size_t>(a)] * sign;
                const glm::vec3 u = axes[static_cast<std::size_t>((a + 1) % 3)];
                const glm::vec3 v = axes[static_cast<std::size_t>((a + 2) % 3)];
                const glm::vec3 c = center + n * h;
                const glm::vec3 du = u * h;
                const glm::vec3 dv = v * h;
                const std::array<glm::vec3, 4> q{c - du - dv, c + du - dv, c + du + dv, c - du + dv};
                triangle(out, q[0], q[1], q[2], n);
                triangle(out, q[0], q[2], q[3], n);
            }
        }
    }

private:
    void triangle(std::vector<glm::vec3>& out, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward) const {
        // Clockwise seen from outside in our left-handed frame: (b - a) x (c - a) points outwards.
        if (glm::dot(glm::cross(b - a, c - a), outward) < 0) std::swap(b, c);
        out.push_back(transform().transformPoint(a));
        out.push_back(transform().transformPoint(b));
        out.push_back(transform().transformPoint(c));
    }
};

}  // namespace eb
