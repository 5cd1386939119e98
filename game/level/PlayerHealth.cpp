/*
 * Keeps the player's health, the bar that shows it and the coloured tints over the screen. Damage
 * comes in two ways, as single hits from trigger contacts and as a drain scaled by frame time, and
 * both restart a shared wait before health grows back. Each frame runs fixed steps that cap
 * health, draw the bar, fade the tints and regrow what was lost. A second count, Tempohealth,
 * moves with health and sets Velmora's tint during the drain. Scene start must come first, since
 * it stores the bar's full height and that tint's divisor.
 */
#include "game/level/PlayerHealth.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/audio/Audio.h"
#include "engine/core/Fields.h"
#include "engine/core/Rotation.h"
#include "engine/core/World.h"
#include "engine/platform/Haptics.h"
#include "engine/gui/GuiTexture.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/SoundField.h"
#include "game/enemies/PlayMusic.h"

namespace game {

namespace {

void setAlpha(eb::GuiTexture* overlay, float alpha) {
    if (overlay) overlay->color.w = alpha;
}

float alphaOf(const eb::GuiTexture* overlay) { return overlay ? overlay->color.w : 0; }

}  // namespace

void PlayerHealth::fields(eb::FieldVisitor& f) {
    f.ref("monster", monster);
    f.ref("playerHead", playerHead, eb::Need::Required);
    // The tints are optional: without them a hit shows no colour, and nothing else changes.
    f.ref("bloodScreen", bloodScreen);
    f.ref("rivenScreen", rivenScreen);
    f.ref("bloodScreenVelmora", bloodScreenVelmora);
    f.ref("greenBar", greenBar, eb::Need::Required);
    soundField(f, "playerGethit", playerGethit, *this);
    f.ref("velmoraAnim", velmoraAnim);
    f.ref("inGameMusicHolder", inGameMusicHolder);
    f.ref("huntingMusicHolder", huntingMusicHolder);
    f.ref("screenSoundHolder", screenSoundHolder);
    f.ref("blackScreen", blackScreen);
    f.ref("gameOverText", gameOverText);
    f.ref("gameController", gameController);
    f.ref("OneMoreChanceMenu", OneMoreChanceMenu);

    f.field("speed", speed);
    f.field("healthDecayRate", healthDecayRate);
    f.field("healthDecayRateRiven", healthDecayRateRiven);
    f.field("healthDecayRateBlood", healthDecayRateBlood);
    f.field("differentHealtNumbers", differentHealtNumbers);
    f.field("maxHealth", maxHealth);
    f.field("healthBackTid", healthBackTid);
    f.field("fadeSpeed", fadeSpeed);
    f.field("deadPlayer", deadPlayer);
    f.field("seeVelmoraFreeze", seeVelmoraFreeze);
    f.field("tempBlock", tempBlock);
    f.field("fadeMusic", fadeMusic);
    f.field("playerWon", playerWon);

    f.field("health", health);
    f.field("Tempohealth", Tempohealth);
    f.field("playerBleed", playerBleed);
    f.field("playerRiven", playerRiven);
    f.field("healthFull", healthFull);
    f.field("playerHealthBack", playerHealthBack);
    f.field("healthBackTimer", healthBackTimer);
    f.field("momHuntingPlayer", momHuntingPlayer);
    f.field("babyHuntingPlayer", babyHuntingPlayer);
    f.field("playerIsDead", playerIsDead);
}

void PlayerHealth::sceneStart() {
    if (greenBar) height100 = greenBar->transform().localScale().y;
    else world().log.error("PlayerHealth on '" + object().name + "' has no greenBar: no health bar");
    // Taken before health is set to maxHealth below: this is the scene's own value, and
    // HealthDecreaseBlood divides by it.
    startingHealth = health;

    // A zero inset: each overlay covers what its transform gives it.
    for (eb::GuiTexture* overlay : {bloodScreen.get(), rivenScreen.get(), bloodScreenVelmora.get()})
        if (overlay) overlay->pixelInset = {0, 0, 0, 0};
    // One shared overlay, when the scene has it, stands for all three tints.
    if (eb::SceneObject* effect = world().find("ScreenEffect"))
        if (auto* shared = effect->get<eb::GuiTexture>()) bloodScreen = rivenScreen = bloodScreenVelmora = shared;
    for (eb::GuiTexture* overlay : {bloodScreen.get(), rivenScreen.get(), bloodScreenVelmora.get()}) setAlpha(overlay, 0);

    health = maxHealth;
}

// clampFullHealth comes before barHeight, so what regrowth added past 100 at the end of the last
// frame is cut off before the bar is scaled. resetTempohealth follows the clamp because it reads
// the healthFull flag set there.
void PlayerHealth::frame() {
    findTarget();
    musicStep();
    stareScreamFadeStep();
    firstEndOfGameCheck();
    clampFullHealth();
    velmoraSwitchStep();
    resetTempohealth();
    barHeight();
    barColour();
    secondEndOfGameCheck();
    bloodFade();
    rivenFade();
    regrowth();
}

// Frame steps

void PlayerHealth::findTarget() {
    // The object found stays the answer while it is still one (shown, so named, not going): an
    // object made later comes after it in the search, so only a miss searches again.
    if (const eb::SceneObject* found = target.get();
        found && found->activeInHierarchy() && !found->destroyRequested() && found->name == "LookAt")
        return;
    target = world().find("LookAt");
}

void PlayerHealth::clampFullHealth() {
    if (health >= 100) {
        healthFull = true;
        health = 100;
    }
}

void PlayerHealth::resetTempohealth() {
    if (healthFull) Tempohealth = 100;
}

void PlayerHealth::barHeight() {
    // tempBlock holds the bar's height only; its colour goes on following health.
    if (tempBlock || !greenBar) return;
    eb::Transform& bar = greenBar->transform();
    glm::vec3 scale = bar.localScale();
    scale.y = height100 * health / 100;  // negative below zero health, as it falls
    bar.setLocalScale(scale);
}

void PlayerHealth::barColour() {
    if (!greenBar) return;
    // From the top band down, so a border value belongs to the higher band; below zero the
    // last colour stays.
    if (health >= 80) greenBar->color = kBarColour80;
    else if (health >= 60) greenBar->color = kBarColour60;
    else if (health >= 40) greenBar->color = kBarColour40;
    else if (health >= 20) greenBar->color = kBarColour20;
    else if (health >= 0) greenBar->color = kBarColour0;
}

void PlayerHealth::bloodFade() {
    if (playerBleed || !bloodScreen) return;
    setAlpha(bloodScreen.get(), bloodScreen->color.w - healthDecayRate * world().time.deltaTime);
    // The overlay goes off with a slightly negative alpha; the next hit on it writes a fresh one
    // and switches it on again.
    if (bloodScreen->color.w < 0) {
        playerBleed = true;
        bloodScreen->setEnabled(false);
    }
}

void PlayerHealth::rivenFade() {
    if (playerRiven || !rivenScreen) return;
    setAlpha(rivenScreen.get(), rivenScreen->color.w - healthDecayRateRiven * world().time.deltaTime);
    if (rivenScreen->color.w < 0) {
        playerRiven = true;
        rivenScreen->setEnabled(false);
    }
}

// Waits out healthBackTimer, then gives back 4 points a second: 40 lost points need ten seconds
// once the wait is over, and the tint loses 0.4 in that time. Each new hit or drain sets the timer
// back to healthBackTid, so growth has to wait again.
void PlayerHealth::regrowth() {
    if (!playerHealthBack) return;
    const float dt = world().time.deltaTime;
    eb::GuiTexture* tint = bloodScreenVelmora.get();
    if (healthBackTimer > 0) healthBackTimer -= dt;
    if (healthBackTimer <= 0) {
        health += 4 * dt;
        Tempohealth += 4 * dt;
        setAlpha(tint, alphaOf(tint) - 0.04f * dt);
    }
    // The clamp puts health back to 100 each frame, but the growth step lifts it over again: at
    // 0.02 seconds a frame it reads 100.08 here, so the next frame comes back to this branch and
    // the tint goes on fading.
    if (health > 100) {
        // Past full: Velmora's tint fades out first, then the cycle ends.
        if (alphaOf(tint) != 0) {
            setAlpha(tint, alphaOf(tint) - 0.5f * dt);
            if (alphaOf(tint) > 0) return;
        }
        healthBackTimer = healthBackTid;
        playerHealthBack = false;
        setAlpha(tint, 0);
    }
}

// Hits

void PlayerHealth::triggerEnter(eb::Collider& other) {
    if (playerIsDead) return;
    const std::string& tag = other.object().tag;
    auto& audio = world().system<eb::Audio>();
    if (tag == "babyBite") {
        if (playerGethit) audio.playAt(playerGethit, transform().position());
        HealthDecreaseBite();
    }
    if (!playerIsDead && tag == "momRivHand") {
        if (playerGethit) audio.playAt(playerGethit, transform().position());
        HealthDecreaseRiven();
    }
}

// Clearing healthFull lets Tempohealth leave 100, where resetTempohealth would otherwise put it
// back each frame. The drain calls this every time it runs, so the wait before regrowth counts
// from its last call.
void PlayerHealth::startDamage() {
    playerHealthBack = true;
    healthBackTimer = healthBackTid;
    healthFull = false;
}

void PlayerHealth::hit(eb::GuiTexture* overlay, float alpha) {
    startDamage();
    world().system<eb::Haptics>().vibrate(eb::Haptics::kHitMillis);
    if (overlay) overlay->setEnabled(true);
    health -= differentHealtNumbers;
    Tempohealth -= differentHealtNumbers;
    // Written, not added, so a second bite leaves bloodScreen at 0.2 while a separate Velmora tint
    // climbs by 0.2 a hit. On a shared overlay a bite gives 0.2 + 0.2 = 0.4 and a blow of the hand
    // 0.3 + 0.2 = 0.5.
    setAlpha(overlay, alpha);
    // Read after the write above: with one shared overlay the two add up.
    setAlpha(bloodScreenVelmora.get(), alphaOf(bloodScreenVelmora.get()) + 0.2f);
}

void PlayerHealth::HealthDecreaseBite() {
    hit(bloodScreen.get(), 0.2f);
    playerBleed = true;
}

void PlayerHealth::HealthDecreaseRiven() {
    hit(rivenScreen.get(), 0.3f);
    playerRiven = true;
}

// Velmora

void PlayerHealth::HealthDecreaseBlood() {
    startDamage();
    if (velmoraAnim)
        if (auto* anim = velmoraAnim->get<eb::ClipPlayer>()) {
            anim->play("Attack");
            anim->setSpeed("Attack", 0.5f);
        }
    if (screenSoundHolder)
        if (auto* scream = screenSoundHolder->get<PlayMusic>()) scream->fadeUp();
    const float drain = healthDecayRateBlood * world().time.deltaTime;
    health -= drain;
    Tempohealth -= drain;
    // The tint grows as Tempohealth falls: with startingHealth 100 and Tempohealth 70 the alpha is
    // 0.3. A start of zero would divide by zero, so the tint is then left as it is.
    if (startingHealth != 0) setAlpha(bloodScreenVelmora.get(), 1 - Tempohealth / startingHealth);
}

// Adds no health itself, since regrowth does that; it fades the scream down and caps Tempohealth,
// which regrowth raises without a limit.
void PlayerHealth::HealthIncreaseBlood() {
    if (healthFull) return;
    if (screenSoundHolder)
        if (auto* scream = screenSoundHolder->get<PlayMusic>()) scream->fadeDown();
    if (Tempohealth >= 100) Tempohealth = 100;
}

void PlayerHealth::faceGhost() {
    if (seeVelmoraFreeze || deadPlayer || !target) return;
    eb::Camera* camera = eb::Camera::main(world());
    if (!camera) return;
    const glm::vec3 p = target->transform.position();
    // The screen centre in whole pixels, on the near plane.
    const glm::vec2 centre{world().screen.width / 2, world().screen.height / 2};
    const glm::vec3 c = camera->screenToWorldPoint(centre, camera->nearPlane);
    const glm::quat q = eb::lookRotation(p - c);
    // A share of the remaining turn, not a fixed angle: speed 2 at 0.02 seconds a frame covers 4
    // percent of what is left each time, so the turn starts fast and eases out.
    const float t = world().time.deltaTime * speed;
    transform().setRotation(eb::slerp(transform().rotation(), q, t));
    if (playerHead) playerHead->transform.setRotation(eb::slerp(playerHead->transform.rotation(), q, t));
}

}  // namespace game
