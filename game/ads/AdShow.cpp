/*
 * Scene components that turn a scene's start, the back key and button calls into host commands,
 * sent through AdvertisingSystem::Control with no listener. The ad icon's component sends nothing
 * and instead reads the settings kept on AdAndroidMessage.
 */
#include "game/ads/AdShow.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/ads/AD.h"
#include "game/ads/AdAndroidMessage.h"
#include "game/ads/AdvertisingSystem.h"

namespace game {

void AdShow::sceneStart() { AdvertisingSystem::Control(AD::Native, "144"); }

void AdShow::frame() {
    if (world().input.backKeyDown()) AdQuit();
}

void AdShow::AdCom() { AdvertisingSystem::Control(AD::Native, "101"); }
void AdShow::AdComtest() { AdvertisingSystem::Control(AD::Native, "101", true); }
void AdShow::AdLoad() { AdvertisingSystem::Control(AD::Native, "102"); }
void AdShow::AdWin() { AdvertisingSystem::Control(AD::Native, "103"); }
void AdShow::Adother() { AdvertisingSystem::Control(AD::Native, "107"); }
void AdShow::AdYscl() { AdvertisingSystem::Control(AD::Yscl, ""); }
void AdShow::AdMore() { AdvertisingSystem::Control(AD::MoreExciting, ""); }
void AdShow::AdQuit() { AdvertisingSystem::Control(AD::Quit, ""); }
// The bare true selects the test overload with an empty parameter, so the name goes out with the
// test prefix.
void AdShow::AdTest() { AdvertisingSystem::Control(AD::Interstitial, true); }

void AdShowIcon::sceneStart() {
    // The handle is tested before it is read through; with no receiver the icon is hidden.
    const bool shown = AdAndroidMessage::Instance && AdAndroidMessage::Instance->showAdIcon;
    ChengeShow(shown);
}

void AdShowIcon::ChengeShow(bool show) { object().setActive(show); }

}  // namespace game
