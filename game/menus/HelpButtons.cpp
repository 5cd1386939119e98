/*
 * Each press plays the click, swaps the help screen and the main buttons in opposite directions,
 * then sends a native advertisement command, "101" on opening and "107" on closing.
 */
#include "game/menus/HelpButtons.h"

#include "engine/core/Fields.h"
#include "game/Visibility.h"
#include "game/ads/AD.h"
#include "game/ads/AdvertisingSystem.h"
#include "game/menus/soundEffectsMenu.h"

namespace game {

// One field list serves both buttons, since neither subclass adds a reference of its own.
void HelpScreenButton::fields(eb::FieldVisitor& f) {
    f.ref("HelpMenu", HelpMenu, eb::Need::Required);
    f.ref("menuButtons", menuButtons, eb::Need::Required);
    f.ref("ljudHolder", ljudHolder, eb::Need::Required);
}

void pressHelpButton::pressed() {
    clickSound(ljudHolder);
    show(HelpMenu);
    hide(menuButtons);
    AdvertisingSystem::Control(AD::Native, "101");
}

void PressCloseButton::pressed() {
    clickSound(ljudHolder);
    hide(HelpMenu);
    show(menuButtons);
    AdvertisingSystem::Control(AD::Native, "107");
}

}  // namespace game
