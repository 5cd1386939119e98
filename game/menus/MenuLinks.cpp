/*
 * Button actions that hand their work on: quitting goes out as an advertising system command after
 * the click, and the two links pass a setting constant to the URL opener. The privacy option only
 * hides the main buttons.
 */
#include "game/menus/MenuLinks.h"

#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "engine/platform/UrlOpener.h"
#include "game/GameInfo.h"
#include "game/Visibility.h"
#include "game/ads/AD.h"
#include "game/ads/AdvertisingSystem.h"
#include "game/menus/soundEffectsMenu.h"

namespace game {

void QuitApp::pressed() {
    clickSound(ljudHolder);
    AdvertisingSystem::Control(AD::Quit, "");
}

void QuitApp::fields(eb::FieldVisitor& f) { f.ref("ljudHolder", ljudHolder, eb::Need::Required); }

// Neither link has a reference, so neither lists fields or plays a click.
void MoreGamesLink::pressed() { world().system<eb::UrlOpener>().open(kMoreGamesSetting); }

void clickMoreInfo::pressed() { world().system<eb::UrlOpener>().open(kWebSiteSetting); }

void clickPrivacyOption::pressed() { hide(menuButtons); }

void clickPrivacyOption::fields(eb::FieldVisitor& f) { f.ref("menuButtons", menuButtons, eb::Need::Required); }

}  // namespace game
