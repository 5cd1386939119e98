#pragma once
// A room built in code, to see the renderer work before the game's scenes exist: a dark room
// with a wall and a door, the flashlight from the viewer's eyes, a lamp at the far end, a
// health bar and a joystick knob as GUI textures, a counter as GUI text, a text label and a
// slider.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Rect.h"

namespace eb {
class World;
}

namespace app {

struct DemoRoom {
    // Names of the objects the screenshot test looks at
    static constexpr const char* kCamera = "Main Camera";
    static constexpr const char* kFlashlight = "Flashlight";
    static constexpr const char* kHealthBar = "Health Bar";
    static constexpr const char* kCounter = "Book Counter";
    static constexpr const char* kLabel = "Room Label";
    static constexpr const char* kBackWall = "Back Wall";
    static constexpr const char* kDoor = "Door";

    static void build(eb::World& world);
    static void registerScene(eb::World& world, const char* name = "Demo");
};

}  // namespace app
