#pragma once
// A level-sized house of boxes for navigation tests and benchmarks: 100 x 125 units, two
// storeys of 5 x 5 rooms (3 units high) joined by a staircase, a doorway in the middle of every
// inner wall, and two pieces of furniture per room; about three hundred boxes.
//
//   eb::TestHouse house = eb::buildTestHouse(world);
//   agent.setDestination(house.upperRoomCenter(4, 4));

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/World.h"
#include "engine/testing/TestStaticBox.h"

namespace eb {

struct TestHouse {
    static constexpr float kRoomX = 20;
    static constexpr float kRoomZ = 25;
    static constexpr int kRooms = 5;         // along each side
    static constexpr float kStorey = 3.2f;   // floor to floor
    static constexpr float kWallHeight = 3;
    static constexpr float kDoorWidth = 1.6f;

    struct Doorway {
        glm::vec3 center;  // on the floor
        bool acrossX;      // the wall runs along z, so the doorway is walked through along x
    };
    std::vector<Doorway> doorways;  // ground floor first, then the upper floor
    int boxes = 0;

    static glm::vec3 roomCenter(int column, int row, int storey) {
        return {(static_cast<float>(column) + 0.5f) * kRoomX, static_cast<float>(storey) * kStorey,
                (static_cast<float>(row) + 0.5f) * kRoomZ};
    }
};

inline TestHouse buildTestHouse(World& world) {
    TestHouse house;
    auto box = [&](glm::vec3 min, glm::vec3 max) {
        auto& b = world.create("HouseBox" + std::to_string(house.boxes++)).add<TestStaticBox>();
        b.transform().setPosition(0.5f * (min + max));
        b.size = max - min;
    };
    constexpr float t = 0.2f;  // wall and floor thickness
    constexpr float w = TestHouse::kRoomX * TestHouse::kRooms;
    constexpr float d = TestHouse::kRoomZ * TestHouse::kRooms;
    constexpr float door = TestHouse::kDoorWidth;

    // Ground slab, and the upper slab with a stairwell over the stairs at x 2..4, z 0..6.8.
    box({0, -t, 0}, {w, 0, d});
    const float up = TestHouse::kStorey;
    box({0, up - t, 6.8f}, {w, up, d});
    box({0, up - t, 0}, {2, up, 6.8f});
    box({4, up - t, 0}, {w, up, 6.8f});
    // Sixteen steps of 0.2 up and 0.3 deep, from z = 2 to the upper floor's edge.
    for (int i = 0; i < 16; ++i) {
        const float z0 = 2 + 0.3f * static_cast<float>(i);
        box({2, 0, z0}, {4, 0.2f * static_cast<float>(i + 1), z0 + 0.3f});
    }

    for (int storey = 0; storey < 2; ++storey) {
        const float y0 = static_cast<float>(storey) * up;
        const float y1 = y0 + TestHouse::kWallHeight;
        // Outer walls
        box({-t, y0, -t}, {w + t, y1, 0});
        box({-t, y0, d}, {w + t, y1, d + t});
        box({-t, y0, 0}, {0, y1, d});
        box({w, y0, 0}, {w + t, y1, d});
        // Inner walls along z (at x = 20, 40, ...), a doorway in each room's length of wall.
        for (int c = 1; c < TestHouse::kRooms; ++c) {
            const float x = TestHouse::kRoomX * static_cast<float>(c);
            for (int r = 0; r < TestHouse::kRooms; ++r) {
                const float z0 = TestHouse::kRoomZ * static_cast<float>(r);
                const float mid = z0 + TestHouse::kRoomZ / 2;
                box({x - t / 2, y0, z0}, {x + t / 2, y1, mid - door / 2});
                box({x - t / 2, y0, mid + door / 2}, {x + t / 2, y1, z0 + TestHouse::kRoomZ});
                house.doorways.push_back({{x, y0, mid}, true});
            }
        }
        // Inner walls along x (at z = 25, 50, ...)
        for (int r = 1; r < TestHouse::kRooms; ++r) {
            const float z = TestHouse::kRoomZ * static_cast<float>(r);
            for (int c = 0; c < TestHouse::kRooms; ++c) {
                const float x0 = TestHouse::kRoomX * static_cast<float>(c);
                const float mid = x0 + TestHouse::kRoomX / 2;
                box({x0, y0, z - t / 2}, {mid - door / 2, y1, z + t / 2});
                box({mid + door / 2, y0, z - t / 2}, {x0 + TestHouse::kRoomX, y1, z + t / 2});
                house.doorways.push_back({{mid, y0, z}, false});
            }
        }
        // A table and a cupboard in every room, off the middle so the rooms stay crossable.
        for (int c = 0; c < TestHouse::kRooms; ++c)
            for (int r = 0; r < TestHouse::kRooms; ++r) {
                const glm::vec3 m = TestHouse::roomCenter(c, r, storey);
                box({m.x + 3, y0, m.z + 4}, {m.x + 4.5f, y0 + 0.8f, m.z + 5});
                box({m.x - 7, y0, m.z + 8}, {m.x - 6.4f, y0 + 2, m.z + 9.2f});
            }
    }
    return house;
}

}  // namespace eb
