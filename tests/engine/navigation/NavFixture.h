#pragma once
// Small walkable layouts built in code, shared by the navigation tests. All floors are 20 x 20
// with their top at y = 0, centred on the origin; walls are 2 high.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/navigation/Navigation.h"
#include "engine/testing/TestStaticBox.h"
#include "engine/testing/TestWorld.h"

namespace eb::nav_test {

inline float flatDistance(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.z * d.z);
}

// A world with its navigation and helpers to lay out a level; one per table row when needed.
class NavScene {
public:
    TestWorld t;
    World& world = t.world;
    Navigation& nav = world.system<Navigation>();

    TestStaticBox& box(const std::string& name, glm::vec3 min, glm::vec3 max) {
        auto& b = world.create(name).add<TestStaticBox>();
        b.transform().setPosition(0.5f * (min + max));
        b.size = max - min;
        return b;
    }
    void floor() { box("Floor", {-10, -0.2f, -10}, {10, 0, 10}); }

    // A wall across z = 0 from x = -6 to the floor's edge: the way from -z to +z goes round its end.
    void wallLayout() {
        floor();
        box("Wall", {-6, 0, -0.1f}, {10, 2, 0.1f});
    }

    // A wall across z = 0 with a near doorway (x -1..1) and a far one (x 6..8).
    static constexpr float kNearDoorX = 0;
    static constexpr float kFarDoorX = 7;
    void twoDoorLayout() {
        floor();
        box("WallLeft", {-10, 0, -0.1f}, {-1, 2, 0.1f});
        box("WallMiddle", {1, 0, -0.1f}, {6, 2, 0.1f});
        box("WallRight", {8, 0, -0.1f}, {10, 2, 0.1f});
    }

    NavAgent& agent(const std::string& name, glm::vec3 position) {
        SceneObject& o = world.create(name);
        o.transform.setPosition(position);
        return o.add<NavAgent>();
    }

    // Frames until the agent stands with its path done, or the time runs out; the positions
    // it went through, one per frame.
    std::vector<glm::vec3> walk(NavAgent& a, float seconds) {
        std::vector<glm::vec3> trail;
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            t.step();
            trail.push_back(a.transform().position());
            if (!a.pathPending() && a.velocity() == glm::vec3(0) && i > 0 && a.hasPath() &&
                a.remainingDistance() <= a.stoppingDistance + 0.01f)
                break;
        }
        return trail;
    }

    // Where the trail crosses z = 0 (the x of the first crossing), or a large number if never.
    static float crossingX(const std::vector<glm::vec3>& trail) {
        for (std::size_t i = 1; i < trail.size(); ++i) {
            const glm::vec3 a = trail[i - 1];
            const glm::vec3 b = trail[i];
            if ((a.z < 0) != (b.z < 0)) return a.x + (b.x - a.x) * (0 - a.z) / (b.z - a.z);
        }
        return 1e9f;
    }
};

class NavFixture : public ::testing::Test, public NavScene {};

}  // namespace eb::nav_test
