#include "game/menus/HelpButtons.h"

#include "engine/core/Fields.h"
#include "game/Visibility.h"
#include "game/ads/AD.h"
#include "game/ads/AdvertisingSystem.h"
#include "game/menus/soundEffectsMenu.h"

namespace game {
namespace {

void helpFields(eb::FieldVisitor& f, eb::Handle<eb::SceneObject>& help, eb::Handle<eb::SceneObject>& buttons,
                eb::Handle<eb::SceneObject>& sounds) {
    f.ref("HelpMenu", help, eb::Need::Required);
    f.ref("menuButtons", buttons, eb::Need::Required);
    f.ref("ljudHolder", sounds, eb::Need::Required);
}

}  // namespace

void pressHelpButton::pressed() {
    clickSound(ljudHolder);
    show(HelpMenu);
    hide(menuButtons);
    AdvertisingSystem::Control(AD::Native, "101");
}

void pressHelpButton::fields(eb::FieldVisitor& f) { helpFields(f, HelpMenu, menuButtons, ljudHolder); }

void PressCloseButton::pressed() {
    clickSound(ljudHolder);
    hide(HelpMenu);
    show(menuButtons);
    AdvertisingSystem::Control(AD::Native, "107");
}

void PressCloseButton::fields(eb::FieldVisitor& f) { helpFields(f, HelpMenu, menuButtons, ljudHolder); }

}  // namespace game
