/*
 * Swaps the main screen for the difficulty menu, arms the face scare and then makes two
 * advertising calls. ClickBackButton works on the same menu objects to swap them back.
 */
#include "game/menus/ClickPlayButton.h"

#include "engine/core/Fields.h"
#include "game/Visibility.h"
#include "game/ads/AD.h"
#include "game/ads/AdvertisingSystem.h"
#include "game/menus/MomHead.h"
#include "game/menus/soundEffectsMenu.h"

namespace game {

void ClickPlayButton::pressed() {
    clickSound(ljudHolder);
    show(difficultyMenu);
    hide(Menu);
    hide(MenuButtons);
    hide(Canvas);
    // A missing holder or MomHead skips only the arming; the swap is already done and the
    // advertising calls still follow.
    if (momFaceScareHolder)
        if (auto* head = momFaceScareHolder->get<MomHead>()) head->faceReady = true;
    AdvertisingSystem::Control(AD::Native, "102");
    AdvertisingSystem::Control(AD::Native, "102", true);
}

void ClickPlayButton::fields(eb::FieldVisitor& f) {
    f.ref("Menu", Menu, eb::Need::Required);
    f.ref("MenuButtons", MenuButtons, eb::Need::Required);
    f.ref("difficultyMenu", difficultyMenu, eb::Need::Required);
    f.ref("ljudHolder", ljudHolder, eb::Need::Required);
    f.ref("momFaceScareHolder", momFaceScareHolder, eb::Need::Required);
    f.ref("Canvas", Canvas, eb::Need::Required);
}

}  // namespace game
