#pragma once
// The desktop stand-in for the phone's host activity. main.cpp, once the world is made:
//     app::installDesktopHost(world);
// and in its frame loop:
//     if (app::hostWantsQuit(world)) break;

#include <string>

namespace eb {
class DesktopHost;
class World;
}  // namespace eb

namespace app {

// What the desktop host answers: the receiver's name, the channel message, the video outcome
// and its delay. Read from the folder the game is started in (scripts/play.sh: the project).
inline constexpr const char* kDesktopHostSettings = "app/desktop-host.json";

// Installs the desktop host on the world with the settings of that file; a missing file
// gives the defaults, a bad one is logged.
eb::DesktopHost& installDesktopHost(eb::World& world, const std::string& settingsPath = kDesktopHostSettings);

// True once the game has sent the quit command: the app ends then.
bool hostWantsQuit(const eb::World& world);

}  // namespace app
