/*
 * Runs the quit confirmation from the back key to its answer. PressBackButton freezes time, pauses
 * sound and clears the screen; PressNoButton undoes this, and PressYesButton restores time and
 * hands over to startGameOverAds. Time scale and audio pause are global state, so an answer has to
 * put them right.
 */
#include "game/menus/QuitButtons.h"

#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/Visibility.h"
#include "game/ads/AD.h"
#include "game/ads/AdvertisingSystem.h"
#include "game/level/startGameOverAds.h"
#include "game/menus/OptionButtons.h"
#include "game/menus/StopAllSound.h"

namespace game {
namespace {

void soundsOn(const eb::Handle<eb::SceneObject>& holder, bool on) {
    auto* sound = eb::componentOn<StopAllSound>(holder);
    // Without a StopAllSound on the holder the sound state stays as it is.
    if (!sound) return;
    if (on)
        sound->startSounds();
    else
        sound->stopSounds();
}

}  // namespace

void PressBackButton::frame() {
    // The key only opens the confirmation: pressing it again repeats the same steps and does not
    // close it.
    if (!world().input.backKeyDown()) return;
    world().time.timeScale = 0;
    show(quitGameMenu);
    soundsOn(audioStop, false);
    // The key may come while the options are open; they are closed here, and No returns to play,
    // not to them.
    hide(optionsMenu);
    hide(optionsButton);
    hide(joystick);
    hide(joystickRing);
}

void PressBackButton::fields(eb::FieldVisitor& f) {
    f.ref("quitGameMenu", quitGameMenu, eb::Need::Required);
    f.ref("audioStop", audioStop, eb::Need::Required);
    f.ref("optionsMenu", optionsMenu, eb::Need::Required);
    f.ref("optionsButton", optionsButton, eb::Need::Required);
    f.ref("joystick", joystick, eb::Need::Required);
    f.ref("joystickRing", joystickRing, eb::Need::Required);
}

void PressNoButton::pressed() {
    world().time.timeScale = 1;
    hide(optionMenu);
    soundsOn(audioStop, true);
    // The back key leaves the flashlight and map buttons alone, but opening the options hides
    // them, so both are handled here in case the key came from there.
    show(flashlight);
    if (mapFound(checkIfMap)) show(mapButton);
    show(optionsButton);
    show(joystick);
    show(joystickRing);
}

void PressNoButton::fields(eb::FieldVisitor& f) {
    f.ref("optionMenu", optionMenu, eb::Need::Required);
    f.ref("audioStop", audioStop, eb::Need::Required);
    f.ref("flashlight", flashlight, eb::Need::Required);
    f.ref("mapButton", mapButton, eb::Need::Required);
    f.ref("checkIfMap", checkIfMap, eb::Need::Required);
    f.ref("optionsButton", optionsButton, eb::Need::Required);
    f.ref("joystick", joystick, eb::Need::Required);
    f.ref("joystickRing", joystickRing, eb::Need::Required);
}

void PressYesButton::pressed() {
    // Only time is restored here; the sound pause is lifted by StartTheApp when the menu begins.
    world().time.timeScale = 1;
    if (auto* back = eb::componentOn<startGameOverAds>(gameController)) back->toMainMenu();
    hide(optionMenu);
    AdvertisingSystem::Control(AD::Native, "102");
}

void PressYesButton::fields(eb::FieldVisitor& f) {
    f.ref("gameController", gameController, eb::Need::Required);
    f.ref("optionMenu", optionMenu, eb::Need::Required);
}

}  // namespace game
