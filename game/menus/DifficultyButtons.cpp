/*
 * Stores the level given to the button's constructor, swaps the buttons for the loading text and
 * requests the level scene, where WhenScenStarts reads the choice.
 */
#include "game/menus/DifficultyButtons.h"

#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "game/GameInfo.h"
#include "game/Visibility.h"
#include "game/ads/AD.h"
#include "game/ads/AdvertisingSystem.h"
#include "game/level/BetweenScenesValues.h"
#include "game/menus/soundEffectsMenu.h"

namespace game {

// Two touches lifted on the button in one frame run this twice, choosing the same level both
// times.
void DifficultyButton::pressed() {
    BetweenScenesValues::choose(level_);
    clickSound(ljudHolder);
    hide(backButton);
    hide(hardButton);
    hide(mediumButton);
    hide(easyButton);
    show(loadingText);
    // The load waits until after this frame, so the advertising call below still runs.
    play();
    AdvertisingSystem::Control(AD::Native, "102");
}

void DifficultyButton::play() { world().scenes.load(kLevelScene); }

void DifficultyButton::fields(eb::FieldVisitor& f) {
    f.ref("difficultyHolder", difficultyHolder);
    f.ref("backButton", backButton, eb::Need::Required);
    f.ref("mediumButton", mediumButton, eb::Need::Required);
    f.ref("hardButton", hardButton, eb::Need::Required);
    f.ref("easyButton", easyButton, eb::Need::Required);
    f.ref("ljudHolder", ljudHolder, eb::Need::Required);
    f.ref("loadingText", loadingText, eb::Need::Required);
}

}  // namespace game
