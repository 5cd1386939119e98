// The end-of-game half of PlayerHealth: the two checks of its frame step and what they call.
#include "game/level/PlayerHealth.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/gui/GuiTexture.h"
#include "engine/platform/Haptics.h"
#include "game/GameInfo.h"
#include "game/ads/AD.h"
#include "game/ads/AdvertisingSystem.h"
#include "game/level/startGameOverAds.h"

namespace game {

namespace {

constexpr float kEndTimeScale = 0.1f;
constexpr float kMenuAlpha = 0.9f;  // this dark, the menu takes over
constexpr glm::vec4 kOpaqueBlack{0, 0, 0, 1};

}  // namespace

// Step 4: a declined second chance ends the game.
void PlayerHealth::firstEndOfGameCheck() {
    if (playerIsDead) endScene();
}

// Step 10: health at or below zero ends the game. Once it has, the end runs on to the menu
// even if regrowth lifts health above zero again; else the player would walk on for good in
// slow motion under a half-black screen.
void PlayerHealth::secondEndOfGameCheck() {
    const bool diesNow = health <= 0 && !deadPlayer && !healthEndBegun && !chanceOffered;
    if (diesNow) world().system<eb::Haptics>().vibrate(eb::Haptics::kDeathMillis);
    if (health <= 0 && !deadPlayer && !healthEndBegun && !holdForSecondChance()) healthEndBegun = true;
    if (healthEndBegun) endScene();
}

// The first time health reaches zero in a load of the level, the game stops and offers the
// second chance; while it is open the end waits. The offer's buttons decide: the video's
// reward loads the level again, a decline (or the network notice after a failed video) sets
// playerIsDead and the first check ends the game.
bool PlayerHealth::holdForSecondChance() {
    if (!OneMoreChanceMenu) return false;
    if (!chanceOffered) {
        chanceOffered = true;
        OneMoreChanceMenu->setActive(true);
        world().time.timeScale = 0;
    }
    return true;
}

bool PlayerHealth::endOfGameBegun() const {
    return playerIsDead || healthEndBegun || chanceOffered || (health <= 0 && !deadPlayer);
}

void PlayerHealth::endScene() {
    AdvertisingSystem::SendAdCommand(AD::Native, "103");
    world().time.timeScale = kEndTimeScale;
    FadeToBlack();

    auto* screen = eb::componentOn<eb::GuiTexture>(blackScreen);
    if (!screen) {
        // Nothing to darken would leave the player in slow motion for good: go back at once.
        world().log.error("PlayerHealth on '" + object().name + "': blackScreen has no GuiTexture; back to the menu");
    } else if (screen->color.w < kMenuAlpha) {
        return;
    } else {
        screen->color = kOpaqueBlack;
    }
    auto* ads = eb::componentOn<startGameOverAds>(gameController);
    if (ads) {
        ads->toMainMenu();
    } else {
        world().log.error("PlayerHealth on '" + object().name + "': gameController has no startGameOverAds; loading " +
                          kMenuScene + " directly");
        world().time.timeScale = 1;
        world().scenes.load(kMenuScene);
    }
}

void PlayerHealth::FadeToBlack() {
    const float dt = world().time.deltaTime;
    auto& audio = world().system<eb::Audio>();
    audio.setListenerVolume(audio.listenerVolume() - dt);
    if (auto* screen = eb::componentOn<eb::GuiTexture>(blackScreen))
        screen->color = glm::mix(screen->color, kOpaqueBlack, std::clamp(fadeSpeed * dt, 0.0f, 1.0f));
    if (gameOverText) gameOverText->setActive(true);
}

void PlayerHealth::VideoReward() { world().scenes.load(kLevelScene); }

}  // namespace game
