/*
 * Starts the run in the chosen scene, or the boot scene when none is given.
 */
#include "app/DevicesDriver.h"

#include "game/GameInfo.h"

namespace app {

std::string DevicesDriver::firstScene() const { return scene_.empty() ? game::kBootScene : scene_; }

}  // namespace app
