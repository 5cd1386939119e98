/*
 * Returns to the menu once, with showingAds as the latch that turns repeated calls into no-ops.
 */
#include "game/level/startGameOverAds.h"

#include "engine/core/Fields.h"
#include "engine/core/World.h"

namespace game {

void startGameOverAds::fields(eb::FieldVisitor& f) {
    f.ref("blackScreen", blackScreen, eb::Need::Required);
    f.field("showingAds", showingAds);
}

void startGameOverAds::toMainMenu() {
    if (showingAds) return;
    showingAds = true;
    world().time.timeScale = 1;
    if (blackScreen) blackScreen->setActive(true);
    readyToMainMenu();
}

// Sets the time scale itself, because a direct call bypasses toMainMenu and its latch.
void startGameOverAds::readyToMainMenu() {
    world().time.timeScale = 1;
    world().scenes.load(kMenuScene);
}

}  // namespace game
