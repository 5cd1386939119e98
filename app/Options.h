#pragma once
// The command line of eightbooks.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Screen.h"

namespace app {

struct Options {
    bool help = false;
    bool headless = false;
    bool checkScenes = false;    // load every scene file headless, print its faults, and stop
    int frames = -1;             // -1: run until the game ends (windowed) or 600 (headless)
    std::uint32_t seed = 1;
    float dt = 0;                // fixed frame time in seconds; 0 = real time (windowed)
    int fps = -1;                // frame-rate cap, frames a second; 0: none; -1: the stored setting
    std::string scene;           // empty = the boot scene
    std::string screenshot;      // write the last frame to this PNG file (windowed)
    std::string untilDrawn;      // stop once a frame of this scene is drawn, printing when (start-up timing)
    int width = 1280;            // window size in points; headless, the screen's pixels when given
    int height = 720;
    bool sizeGiven = false;
    bool fullscreen = false;
    bool debugDraw = false;      // debug lines and debug windows on from the start
    bool gles = false;           // draw through OpenGL ES 3.0, the phones' path
    std::string record;          // write every frame's input to this file
    std::string replay;          // play this file's input instead of the live one
    std::string trace;           // draw a top-down picture of the run to this PNG file
    std::string bot;             // "win", "lose" or "newcomer": the bot plays the level; empty = a person plays
    bool keepSettings = true;    // the player's settings are read and written (not for bots, replays, records, screenshots)
    std::string settingsFolder;  // where; empty: the user's settings folder
    std::string lang;            // "en" or "zh"; empty: the stored setting, else the system's
    std::optional<eb::SafeInsets> safeArea;  // pixels kept clear at the edges; none: the stored setting
    bool safeAreaFromHost = false;  // the phone: the host activity's cut-out, else the above (engine/platform/SafeArea.h)
    bool keyboard = true;           // help texts name the keys and the mouse; false on a touch screen
    std::string show;            // start on this screen of the game (see ScreenLineup.h), to look at it
    std::string overrides;       // the designer's override folder; empty: "overrides" in the settings folder; "none"
    std::string audition;        // a content name: its sound, picture or figure alone ("Audition" scene)
};

// Parses argv; on a bad option, returns nothing and says why in error.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);

// "left=120" or "left=120,top=40": the edges named, in pixels; the others 0.
std::optional<eb::SafeInsets> parseSafeArea(const std::string& text, std::string& error);

std::string usage();  // options and the desktop controls

// Whether the two paths name one file (the same device and inode once links are resolved).
bool sameFile(const std::string& a, const std::string& b);

}  // namespace app
