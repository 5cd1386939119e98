#pragma once
// The level-sized house of boxes, test/NavHouse.json, loaded with its navigation mesh built, for
// the navigation benchmarks. A house that does not load stops the benchmark with its faults.

#include <cstdio>
#include <cstdlib>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/World.h"
#include "engine/navigation/Navigation.h"
#include "engine/testing/TestScenes.h"

namespace bench {

struct NavHouse {
    static constexpr int kRooms = 5;  // along each side, on each of the two storeys

    eb::World world;
    eb::Navigation& nav = world.system<eb::Navigation>();

    NavHouse() {
        const eb::SceneBuild built = eb::loadScene(world, "test/NavHouse");
        if (!built.ok() || !nav.build()) stop("gave no navigation mesh\n" + eb::faultsText(built));
        for (int storey = 0; storey < 2; ++storey)
            for (int column = 0; column < kRooms; ++column)
                for (int row = 0; row < kRooms; ++row) rooms_[storey][column][row] = marked(roomName(column, row, storey));
        middleDoorway = marked("MiddleDoorway");
    }

    // A room's middle on its floor, as the scene marks it (storey 0 the ground, 1 upstairs);
    // looked up once, so the benchmarks' loops pay nothing for it.
    glm::vec3 room(int column, int row, int storey = 0) const { return rooms_[storey][column][row]; }
    glm::vec3 middleDoorway{};  // the ground doorway between the middle rooms, walked through along x

private:
    static std::string roomName(int column, int row, int storey) {
        return std::string("Room") + (storey == 0 ? "G" : "U") + std::to_string(column) + std::to_string(row);
    }
    glm::vec3 marked(const std::string& name) const {
        const eb::SceneObject* marker = world.find(name);
        if (!marker) stop("has no '" + name + "'");
        return marker->transform.position();
    }
    [[noreturn]] static void stop(const std::string& why) {
        std::fprintf(stderr, "test/NavHouse.json %s\n", why.c_str());
        std::exit(1);
    }

    glm::vec3 rooms_[2][kRooms][kRooms]{};
};

}  // namespace bench
