/*
 * Turns finger releases over the button into switches between the normal view and the map view.
 * frame counts the releases, press picks the direction from mapActive, and foldMap and unfoldMap
 * set both views' objects, fog, time scale and sound. The two are mirror images, so an object
 * added to one needs its counterpart in the other.
 */
#include "game/player/pressMapButton.h"

#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "engine/gui/GuiTexture.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextureLibrary.h"
#include "game/ads/AD.h"
#include "game/ads/AdvertisingSystem.h"
#include "game/menus/ButtonTouch.h"
#include "game/player/Footsteps.h"
#include "game/Visibility.h"
#include "game/player/soundEffects.h"

namespace game {

void pressMapButton::fields(eb::FieldVisitor& f) {
    f.ref("soundEffectsHolder", soundEffectsHolder, eb::Need::Required);
    f.ref("map", map, eb::Need::Required);
    f.field("mapActive", mapActive);
    f.asset("mapUpvikt", eb::textureAsset(*this, mapUpvikt, eb::Need::Required));
    f.asset("mapHopvikt", eb::textureAsset(*this, mapHopvikt, eb::Need::Required));
    f.ref("joystick", joystick, eb::Need::Required);
    f.ref("joystickRing", joystickRing, eb::Need::Required);
    f.ref("HealthMeter", HealthMeter, eb::Need::Required);
    f.ref("flashlight", flashlight, eb::Need::Required);
    f.ref("flashlightMap", flashlightMap, eb::Need::Required);
    f.ref("footstepHolder", footstepHolder, eb::Need::Required);
    f.ref("booksCounter", booksCounter, eb::Need::Required);
    f.ref("keyCounter", keyCounter, eb::Need::Required);
    f.ref("flashlightButton", flashlightButton, eb::Need::Required);
    f.ref("flashlightDarkness", flashlightDarkness, eb::Need::Required);
    f.ref("optionButton", optionButton, eb::Need::Required);
    f.field("flashlightOnOff", flashlightOnOff);
}

void pressMapButton::frame() {
    const eb::GuiTexture* button = object().get<eb::GuiTexture>();
    if (!button) {
        if (!reportedNoTexture) world().log.error("pressMapButton on '" + object().name + "': no GuiTexture to press");
        // Set on the first miss, so a button without a texture logs one error and not one per
        // frame.
        reportedNoTexture = true;
        return;
    }
    // Each release counts on its own: two in one frame open the map and fold it again.
    for (int n = buttonReleases(*button, world().input); n > 0; --n) press();
}

void pressMapButton::press() {
    AdvertisingSystem::Control(AD::Native, "101");
    // mapActive still holds the state before the press here; the method called flips it.
    if (mapActive)
        foldMap();
    else
        unfoldMap();
}

void pressMapButton::foldMap() {
    mapActive = false;
    hide(map);
    if (auto* button = object().get<eb::GuiTexture>()) button->texture = mapHopvikt;

    show(joystick);
    show(joystickRing);
    show(HealthMeter);
    show(flashlight);
    hide(flashlightMap);
    show(booksCounter);
    show(flashlightButton);
    show(optionButton);
    show(keyCounter);

    world().system<eb::RenderSettings>().fog = true;
    // The darkness belongs to a switched-off light, so it returns only if the flag says the light
    // is off; showing it regardless would darken the view with the light on.
    if (flashlightOnOff) show(flashlightDarkness);
    // Sets normal speed outright; a different time scale from before the map was opened is not
    // restored.
    world().time.timeScale = 1;
    if (auto* bank = eb::componentOn<soundEffects>(soundEffectsHolder)) bank->mapClose();
}

void pressMapButton::unfoldMap() {
    mapActive = true;
    show(map);
    if (auto* button = object().get<eb::GuiTexture>()) button->texture = mapUpvikt;

    hide(joystick);
    hide(joystickRing);
    hide(HealthMeter);
    hide(flashlight);
    show(flashlightMap);
    hide(booksCounter);
    hide(flashlightButton);
    // Hidden whether the light is on or off. flashlightOnOff is left alone, so foldMap can still
    // tell which it was.
    hide(flashlightDarkness);
    hide(optionButton);
    hide(keyCounter);

    world().system<eb::RenderSettings>().fog = false;
    // The walk is stopped explicitly as the joystick goes away and time is about to stand still.
    if (auto* steps = eb::componentOn<Footsteps>(footstepHolder)) steps->stopwalk();
    if (auto* bank = eb::componentOn<soundEffects>(soundEffectsHolder)) bank->mapOpen();
    // Stops scaled game time, yet frame must go on being called at scale 0, since the release that
    // folds the map is read there.
    world().time.timeScale = 0;
}

}  // namespace game
