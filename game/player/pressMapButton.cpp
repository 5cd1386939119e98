#include "game/player/pressMapButton.h"

#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "engine/gui/GuiTexture.h"
#include "engine/render/RenderSettings.h"
#include "game/ads/AD.h"
#include "game/ads/AdvertisingSystem.h"
#include "game/menus/ButtonTouch.h"
#include "game/player/Footsteps.h"
#include "game/player/soundEffects.h"

namespace game {
namespace {

void show(const eb::Handle<eb::SceneObject>& object, bool shown) {
    if (object) object->setActive(shown);
}

}  // namespace

void pressMapButton::fields(eb::FieldVisitor& f) {
    f.ref("soundEffectsHolder", soundEffectsHolder, eb::Need::Required);
    f.ref("map", map, eb::Need::Required);
    f.field("mapActive", mapActive);
    f.field("mapUpvikt", mapUpvikt);
    f.field("mapHopvikt", mapHopvikt);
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
        reportedNoTexture = true;
        return;
    }
    for (int n = buttonReleases(*button, world().input); n > 0; --n) press();
}

void pressMapButton::press() {
    AdvertisingSystem::Control(AD::Native, "101");
    if (mapActive)
        foldMap();
    else
        unfoldMap();
}

void pressMapButton::foldMap() {
    mapActive = false;
    show(map, false);
    if (auto* button = object().get<eb::GuiTexture>()) button->texture = mapHopvikt;

    show(joystick, true);
    show(joystickRing, true);
    show(HealthMeter, true);
    show(flashlight, true);
    show(flashlightMap, false);
    show(booksCounter, true);
    show(flashlightButton, true);
    show(optionButton, true);
    show(keyCounter, true);

    world().system<eb::RenderSettings>().fog = true;
    if (flashlightOnOff) show(flashlightDarkness, true);
    world().time.timeScale = 1;
    if (auto* bank = soundEffectsHolder ? soundEffectsHolder->get<soundEffects>() : nullptr) bank->mapClose();
}

void pressMapButton::unfoldMap() {
    mapActive = true;
    show(map, true);
    if (auto* button = object().get<eb::GuiTexture>()) button->texture = mapUpvikt;

    show(joystick, false);
    show(joystickRing, false);
    show(HealthMeter, false);
    show(flashlight, false);
    show(flashlightMap, true);
    show(booksCounter, false);
    show(flashlightButton, false);
    show(flashlightDarkness, false);
    show(optionButton, false);
    show(keyCounter, false);

    world().system<eb::RenderSettings>().fog = false;
    if (auto* steps = footstepHolder ? footstepHolder->get<Footsteps>() : nullptr) steps->stopwalk();
    if (auto* bank = soundEffectsHolder ? soundEffectsHolder->get<soundEffects>() : nullptr) bank->mapOpen();
    world().time.timeScale = 0;
}

}  // namespace game
