/*
 * Runs the buttons of the second-chance offer. ShowRewVideo hides the offer, requests a video and
 * leaves a listener that passes the host's answer to outcome: a reward calls VideoReward on the
 * player, a refusal opens the network-problem menu. The two other buttons end the game by setting
 * playerIsDead on the PlayerHealth they find, and hide their menus.
 */
#include "game/ads/OfferButtons.h"

#include "engine/core/Fields.h"
#include "game/Visibility.h"
#include "game/ads/AD.h"
#include "game/ads/AdvertisingSystem.h"
#include "game/level/PlayerHealth.h"

namespace game {
namespace {

// Ends the game of the PlayerHealth on holder from its next frame on.
void declineOn(const eb::Handle<eb::SceneObject>& holder) {
    // A holder without a PlayerHealth is skipped quietly.
    if (auto* health = eb::componentOn<PlayerHealth>(holder)) health->playerIsDead = true;
}

}  // namespace

void ShowRewVideo::pressed() {
    hide(OneMoreChanceMenu);
    hide(AdIcon);
    // The answer may come after this screen is gone: the listener holds a handle only.
    eb::Handle<ShowRewVideo> self(this);
    auto listener = [self](bool rewarded) {
        // The handle tests false once the button is destroyed, so a late answer is dropped.
        if (self) self->outcome(rewarded);
    };
    AdvertisingSystem::Control(AD::Video, "one", VideoListener(listener));
    // The test variant's listener replaces the first: one answer, one outcome.
    AdvertisingSystem::Control(AD::Video, "one", true, VideoListener(listener));
}

void ShowRewVideo::outcome(bool rewarded) {
    if (!rewarded) {
        show(networkProblemMenu);
        return;
    }
    // Player matters only for a reward; a refusal shows the notice even when the player is gone.
    if (!Player) return;
    Player->VideoReward();
    AdvertisingSystem::Control(AD::Alert, kRewardAlert);
}

void ShowRewVideo::fields(eb::FieldVisitor& f) {
    f.ref("OneMoreChanceMenu", OneMoreChanceMenu, eb::Need::Required);
    f.ref("networkProblemMenu", networkProblemMenu, eb::Need::Required);
    f.ref("GivePlayerNewChance", GivePlayerNewChance);
    f.ref("Player", Player, eb::Need::Required);
    f.ref("AdIcon", AdIcon, eb::Need::Required);
}

void PressNoThanksButton::pressed() {
    declineOn(player);
    hide(oneMoreChanceMenu);
    hide(VideoButton);
    hide(NoThanksButton);
    hide(AdIcon);
    AdvertisingSystem::Control(AD::Native, "102");
}

void PressNoThanksButton::fields(eb::FieldVisitor& f) {
    f.ref("player", player, eb::Need::Required);
    f.ref("oneMoreChanceMenu", oneMoreChanceMenu, eb::Need::Required);
    f.ref("NoThanksButton", NoThanksButton, eb::Need::Required);
    f.ref("VideoButton", VideoButton, eb::Need::Required);
    f.ref("AdIcon", AdIcon, eb::Need::Required);
}

void PressOkNetworkProblemButton::pressed() {
    hide(networkProblemMenu);
    declineOn(player);
}

void PressOkNetworkProblemButton::fields(eb::FieldVisitor& f) {
    f.ref("networkProblemMenu", networkProblemMenu, eb::Need::Required);
    // Not marked Required, unlike the player of PressNoThanksButton.
    f.ref("player", player);
}

}  // namespace game
