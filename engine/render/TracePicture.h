#pragma once
// A top-down picture of a run: the plan of the scene's fixed geometry (floors filled, walls as
// lines), coloured paths of whatever was followed and marks where things happened. World x
// runs to the right and world z up the picture; the view fits the plan (everything drawn when
// there is no plan, or the focused path and the marks), and what lies off the view is cut at
// the picture's edge.
//
//   eb::TracePicture trace;
//   trace.addPlan(world);                         // from every static collider
//   const int player = trace.addPath("Player", {0.2f, 0.9f, 0.3f, 1});
//   trace.pathPoint(player, position);            // once a frame
//   trace.mark({1, 0.9f, 0.2f, 1}, bookPosition); // a book taken
//   trace.draw(1024).writePng("run.png", log);

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Image.h"

namespace eb {

class World;

class TracePicture {
public:
    // The plan: triangles of the fixed geometry in world space, three points each.
    void addPlan(const World& world);
    void addPlanTriangles(const std::vector<glm::vec3>& triangles);

    // Paths and marks
    int addPath(std::string name, glm::vec4 color);  // an id for pathPoint()
    void pathPoint(int path, glm::vec3 position);    // points closer than a few cm to the last are dropped
    void mark(glm::vec4 color, glm::vec3 position);
    // Frames the view on one path and the marks (the player's walk), with a few metres
    // around them, inside the plan: a house in a large yard fills the picture.
    void focusOn(int path) { focus_ = path; }
    std::size_t pathCount() const { return paths_.size(); }
    const std::vector<glm::vec2>& pathPoints(int path) const { return paths_.at(static_cast<std::size_t>(path)).points; }
    std::size_t markCount() const { return marks_.size(); }

    // The longer side of the picture is `size` pixels.
    Image draw(int size) const;

private:
    struct Path {
        std::string name;
        glm::vec4 color;
        std::vector<glm::vec2> points;  // x, z
    };
    struct Mark {
        glm::vec4 color;
        glm::vec2 at;
    };
    std::vector<glm::vec2> floors_;  // triangles seen from above, three points each
    std::vector<glm::vec2> walls_;   // segments, two points each
    std::vector<Path> paths_;
    std::vector<Mark> marks_;
    int focus_ = -1;
};

}  // namespace eb
