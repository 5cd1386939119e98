#pragma once
// Every screen of the game as a scene and the parts shown on it, so each one can be looked at
// (--show) and laid out and measured (the layout test) without playing up to it: the intro,
// the menu and its help, privacy, difficulty and options screens, and the level's HUD, pause,
// quit question, map, game over, second chance and win.

#include <string>
#include <string_view>
#include <vector>

namespace eb {
class World;
}

namespace app {

struct GameScreen {
    std::string name;                // "menu"
    std::string scene;               // the scene it is on
    std::vector<std::string> show;   // object paths shown on it
    std::vector<std::string> hide;   // and hidden
    std::vector<std::string> opaque; // GUI textures made fully opaque (the black screens)
    bool intro = false;              // the menu plays its intro video
};

const std::vector<GameScreen>& gameScreens();
const GameScreen* findScreen(std::string_view name);
std::string screenNames();  // "intro, menu, ..."

// Before the screen's scene is loaded: whether the menu plays its intro.
void prepareScreen(const GameScreen& screen);
// Once its scene has run a frame: shows and hides its parts. False, with an error line, when
// the scene lacks one of them.
bool showScreen(eb::World& world, const GameScreen& screen);

}  // namespace app
