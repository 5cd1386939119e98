/*
 * Turns finger releases over an on-screen texture into light switches and pushes the new state to
 * the objects that depend on it. frame() picks the direction from flashlightOn, and both
 * directions share one hiding step, so the map, the enemies and their eyes change together.
 * Velmora is handled apart, because going dark has a condition for her that lighting up does not.
 */
#include "game/player/FlashlightButton.h"

#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "engine/gui/GuiTexture.h"
#include "engine/render/TextureLibrary.h"
#include "game/enemies/AIfollow.h"
#include "game/enemies/AIfollow2.h"
#include "game/enemies/EnemyEye.h"
#include "game/enemies/EnemyEye2.h"
#include "game/enemies/NPCMovement.h"
#include "game/menus/ButtonTouch.h"
#include "game/player/pressMapButton.h"
#include "game/player/soundEffects.h"

namespace game {

void FlashlightButton::fields(eb::FieldVisitor& f) {
    f.ref("soundEffectsHolder", soundEffectsHolder, eb::Need::Required);
    f.ref("FlashlightOff", FlashlightOff, eb::Need::Required);
    f.field("flashlightOn", flashlightOn);
    f.asset("lightOn", eb::textureAsset(*this, lightOn, eb::Need::Required));
    f.asset("lightOff", eb::textureAsset(*this, lightOff, eb::Need::Required));
    // The enemies it hides the player from: a level without one of them still has a flashlight.
    f.ref("mom", mom);
    f.ref("baby", baby);
    f.ref("momEyeFront", momEyeFront);
    f.ref("momEyeBack", momEyeBack);
    f.ref("babyEyeFront", babyEyeFront);
    f.ref("babyEyeBack", babyEyeBack);
    f.ref("velmora", velmora);
    f.ref("mapButton", mapButton, eb::Need::Required);
}

void FlashlightButton::frame() {
    const eb::GuiTexture* button = object().get<eb::GuiTexture>();
    if (!button) {
        // The flag keeps a missing texture to one log line, since this branch is taken again each
        // frame.
        if (!reportedNoTexture) world().log.error("FlashlightButton on '" + object().name + "': no GuiTexture to press");
        reportedNoTexture = true;
        return;
    }
    // Releases in one frame are handled one after another: two from a lit start run switchOff()
    // and then switchOn(), which leaves the light on and asks for the switch sound twice.
    for (int n = buttonReleases(*button, world().input); n > 0; --n) {
        if (flashlightOn)
            switchOn();
        else
            switchOff();
    }
}

void FlashlightButton::switchOn() {
    flashlightOn = false;
    if (FlashlightOff) FlashlightOff->setActive(false);
    if (auto* button = object().get<eb::GuiTexture>()) button->texture = lightOn;
    setHiding(false);
    playSwitch();
    // No condition here: the flag is lowered even if Velmora was staring when the light went out
    // and it was not raised then.
    if (auto* ghost = eb::componentOn<NPCMovement>(velmora)) ghost->playerFlashlightOff = false;
}

void FlashlightButton::switchOff() {
    flashlightOn = true;
    if (FlashlightOff) FlashlightOff->setActive(true);
    if (auto* button = object().get<eb::GuiTexture>()) button->texture = lightOff;
    setHiding(true);
    playSwitch();
    // Already staring, she keeps draining: the dark only hides him from a ghost not looking.
    if (auto* ghost = eb::componentOn<NPCMovement>(velmora); ghost && !ghost->velmoraSeePlayer) ghost->playerFlashlightOff = true;
}

// A holder that is unset or lacks its component is passed over by itself, so a level with only the
// mother still has her told and her two eyes set.
void FlashlightButton::setHiding(bool hiding) {
    const float reach = hiding ? kEyeReachDark : kEyeReachLit;
    if (auto* map = eb::componentOn<pressMapButton>(mapButton)) map->flashlightOnOff = hiding;
    if (auto* mother = eb::componentOn<AIfollow>(mom)) mother->playerHiding = hiding;
    if (auto* eye = eb::componentOn<EnemyEye>(momEyeFront)) eye->eyeDistance = reach;
    if (auto* eye = eb::componentOn<EnemyEye>(momEyeBack)) eye->eyeDistance = reach;
    if (auto* child = eb::componentOn<AIfollow2>(baby)) child->playerHiding = hiding;
    if (auto* eye = eb::componentOn<EnemyEye2>(babyEyeFront)) eye->eyeDistance = reach;
    if (auto* eye = eb::componentOn<EnemyEye2>(babyEyeBack)) eye->eyeDistance = reach;
}

void FlashlightButton::playSwitch() {
    if (auto* bank = eb::componentOn<soundEffects>(soundEffectsHolder)) bank->flashlightOnOff();
}

}  // namespace game
