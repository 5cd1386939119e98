/*
 * Holds a table of the game's screens and puts a loaded scene into the state of one of them. A
 * caller looks a screen up by name, calls prepareScreen before its scene loads, and calls
 * showScreen once the scene has run a frame. The table is data only: each entry names objects by
 * path, and showScreen resolves the paths against the world's objects.
 */
#include "app/ScreenLineup.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/gui/GuiTexture.h"
#include "game/GameInfo.h"
#include "game/menus/ControllerVideo.h"

namespace app {
namespace {

// What the level's pause and its end screens put away.
const std::vector<std::string> kControls = {"PlayerControls/MovePad", "PlayerControls/MovePadRing", "GUI/FlashlightButton",
                                            "GUI/MapButton", "GUI/OptionButton"};

// Shown or hidden: World::find sees only what is shown.
eb::SceneObject* objectAt(eb::World& world, const std::string& path) {
    // Walks the whole object list and returns the first match, so of two objects with the same
    // path only the earlier one is reached.
    for (const auto& o : world.objects())
        if (o->path() == path) return o.get();
    return nullptr;
}

}  // namespace

const std::vector<GameScreen>& gameScreens() {
    // Built on the first call and constant afterwards, so the pointers findScreen returns stay
    // valid. The braces follow GameScreen's order: name, scene, show, hide, opaque, intro; the
    // last two lists are easily swapped, as both hold paths.
    static const std::vector<GameScreen> screens = {
        {"intro", game::kMenuScene, {}, {}, {}, true},
        {"menu", game::kMenuScene, {}, {}, {}, false},
        {"help", game::kMenuScene, {"HelpMenu"}, {"MenuButtons"}, {}, false},
        {"privacy", game::kMenuScene, {"PrivacyMenu"}, {"MenuButtons"}, {}, false},
        {"difficulty", game::kMenuScene, {"difficultyMenu", "momFaceScareHolder/momFaceScare"}, {"Menu", "MenuButtons", "Canvas"}, {}, false},
        {"options", game::kMenuScene, {"OptionsMenu"}, {"MenuButtons"}, {}, false},
        {"hud", game::kLevelScene, {"GUI/MapButton"}, {}, {}, false},
        {"pause", game::kLevelScene, {"GUI/OptionMenu"}, kControls, {}, false},
        {"quit", game::kLevelScene, {"GUI/QuitGameMenu"}, kControls, {}, false},
        // As the map button opens it: the pad, the health, the counters and the other buttons go.
        {"map", game::kLevelScene, {"GUI/MapView", "GUI/MapButton"},
         {"PlayerControls/MovePad", "PlayerControls/MovePadRing", "GUI/Health", "GUI/BooksCounter", "GUI/KeyCounter", "GUI/FlashlightButton",
          "GUI/OptionButton"},
         {}, false},
        {"gameover", game::kLevelScene, {"GUI/GameOverText"}, kControls, {"GUI/BlackScreen"}, false},
        {"chance", game::kLevelScene, {"GUI/OneMoreChanceMenu"}, kControls, {}, false},
        {"win", game::kLevelScene, {"GUI/EscapeBlack", "GUI/EscapedText"}, kControls, {"GUI/EscapeBlack"}, false},
    };
    return screens;
}

const GameScreen* findScreen(std::string_view name) {
    for (const GameScreen& s : gameScreens())
        if (s.name == name) return &s;
    return nullptr;
}

std::string screenNames() {
    std::string names;
    // The separator goes before each name but the first: "intro", then "intro, menu".
    for (const GameScreen& s : gameScreens()) names += (names.empty() ? "" : ", ") + s.name;
    return names;
}

// The flag is static and outlives a scene, so it is set both ways, true for each screen but the
// intro.
void prepareScreen(const GameScreen& screen) { game::ControllerVideo::PlayerOnce = !screen.intro; }

bool showScreen(eb::World& world, const GameScreen& screen) {
    bool whole = true;
    auto each = [&](const std::vector<std::string>& paths, auto&& what) {
        for (const std::string& path : paths) {
            if (eb::SceneObject* o = objectAt(world, path)) {
                what(*o);
            } else {
                // A missing object does not stop the pass: the remaining parts are still set and
                // each absent path gets its own line.
                world.log.error("screen " + screen.name + ": no object " + path + " in " + screen.scene);
                whole = false;
            }
        }
    };
    // Hiding comes first, so a path listed in both hide and show would end up shown.
    each(screen.hide, [](eb::SceneObject& o) { o.setActive(false); });
    each(screen.show, [](eb::SceneObject& o) { o.setActive(true); });
    each(screen.opaque, [](eb::SceneObject& o) {
        // Only the alpha changes. An object without a GuiTexture is left as it is and does not
        // make the result false.
        if (auto* t = o.get<eb::GuiTexture>()) t->color.w = 1;
    });
    return whole;
}

}  // namespace app
