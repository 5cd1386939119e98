/*
 * Opens and closes the options menu by switching the on-screen controls and the world's time scale
 * between two fixed states. The two buttons share no state of their own; what links them is the
 * scene objects and the time scale.
 */
#include "game/menus/OptionButtons.h"

#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "game/Visibility.h"
#include "game/ads/AD.h"
#include "game/ads/AdvertisingSystem.h"
#include "game/player/PickUpObject.h"

namespace game {

bool mapFound(const eb::Handle<eb::SceneObject>& holder) {
    // A holder without a PickUpObject counts as no map found, so the map button then stays hidden.
    const auto* pickUp = eb::componentOn<PickUpObject>(holder);
    return pickUp && pickUp->playerHaveMap;
}

void PressOptionButton::pressed() {
    show(optionMenu);
    hide(joystick);
    hide(joystickRing);
    hide(flashlightButton);
    // Hidden whether or not the map has been found; closing asks mapFound whether it comes back.
    hide(mapButton);
    world().time.timeScale = 0;
    AdvertisingSystem::Control(AD::Native, "101");
    AdvertisingSystem::Control(AD::Interstitial, true);
}

void PressOptionButton::fields(eb::FieldVisitor& f) {
    f.ref("optionMenu", optionMenu, eb::Need::Required);
    f.ref("joystick", joystick, eb::Need::Required);
    f.ref("joystickRing", joystickRing, eb::Need::Required);
    f.ref("flashlightButton", flashlightButton, eb::Need::Required);
    f.ref("mapButton", mapButton, eb::Need::Required);
}

void CloseOptionButton::pressed() {
    hide(optionMenu);
    show(joystick);
    show(joystickRing);
    show(flashlightButton);
    if (mapFound(gotTheMap)) show(mapButton);
    // Sets normal speed outright; the scale in force before the menu opened is not remembered.
    world().time.timeScale = 1;
}

void CloseOptionButton::fields(eb::FieldVisitor& f) {
    f.ref("optionMenu", optionMenu, eb::Need::Required);
    f.ref("joystick", joystick, eb::Need::Required);
    f.ref("joystickRing", joystickRing, eb::Need::Required);
    f.ref("flashlightButton", flashlightButton, eb::Need::Required);
    f.ref("mapButton", mapButton, eb::Need::Required);
    f.ref("gotTheMap", gotTheMap, eb::Need::Required);
}

}  // namespace game
