#include "app/GameSetup.h"

#include <memory>

#include "app/ContentLineup.h"
#include "app/EnemyOverlay.h"
#include "app/SceneSetup.h"
#include "app/WebAddresses.h"
#include "engine/core/World.h"
#include "engine/render/FrameStatsWindow.h"
#include "engine/render/ImGuiImmediateGui.h"
#include "engine/render/ObjectBrowserWindow.h"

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
}

}  // namespace app
