#include "app/GameSetup.h"

#include <memory>

#include "app/ContentLineup.h"
#include "app/EnemyOverlay.h"
#include "app/SceneSetup.h"
#include "app/WebAddresses.h"
#include "engine/core/World.h"
#include "engine/platform/AppLife.h"
#include "engine/render/FrameStatsWindow.h"
#include "engine/render/ImGuiImmediateGui.h"
#include "engine/render/ObjectBrowserWindow.h"
#include "game/menus/OptionButtons.h"

namespace app {

void setUpGame(eb::World& world) {
    // The game's scenes and the test scenes, all from their files.
    registerSceneFiles(world);
    setWebAddresses(world);
    registerContentLineup(world);
    // The same immediate-mode GUI with and without a window, so sliders behave alike.
    world.setGui(std::make_unique<eb::ImGuiImmediateGui>(world));
    eb::addFrameStatsWindow(world);
    eb::addObjectBrowserWindow(world);
    addEnemyOverlay(world);
    // Away and back, the player finds the level on its options menu, opened as its button
    // does; a game already frozen (a menu, the map, the quit question) or slowed by its end is
    // left as it is.
    world.system<eb::AppLife>().openPauseMenu = [](eb::World& w) {
        if (w.time.timeScale != 1) return;
        if (auto* button = w.findFirst<game::PressOptionButton>()) button->pressed();
    };
}

}  // namespace app
