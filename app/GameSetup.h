#pragma once
// Everything a world needs before it plays the game, on the desktop and on the phone alike:
// the scene files and the test scenes, the web addresses, the immediate-mode GUI and the
// debug windows.

namespace eb {
class World;
}

namespace app {

void setUpGame(eb::World& world);

}  // namespace app
