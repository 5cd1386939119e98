/*
 * Swaps the privacy text and the menu's main buttons, so that one is shown while the other is
 * hidden. The two buttons and the "ShowPrivacy" message all end in PrivacyScreen's open and close,
 * which keep the pair in step.
 */
#include "game/menus/PrivacyScreen.h"

#include "engine/core/Fields.h"
#include "game/Visibility.h"
#include "game/menus/soundEffectsMenu.h"

namespace game {

// The message's text is ignored; its arrival alone opens the screen.
PrivacyScreen::PrivacyScreen() {
    onMessage("ShowPrivacy", [this](const std::string&) { open(); });
}

void PrivacyScreen::open() {
    show(privacyMenu);
    hide(menuButtons);
}

void PrivacyScreen::close() {
    hide(privacyMenu);
    show(menuButtons);
}

void PrivacyScreen::fields(eb::FieldVisitor& f) {
    f.ref("privacyMenu", privacyMenu, eb::Need::Required);
    f.ref("menuButtons", menuButtons, eb::Need::Required);
}

void openPrivacyText::pressed() {
    if (auto* screen = eb::componentOn<PrivacyScreen>(privacyScreen)) screen->open();
}

void openPrivacyText::fields(eb::FieldVisitor& f) { f.ref("privacyScreen", privacyScreen, eb::Need::Required); }

// The click sounds even if privacyScreen carries no PrivacyScreen; the screen then stays as it is.
void closePrivacyText::pressed() {
    clickSound(ljudHolder);
    if (auto* screen = eb::componentOn<PrivacyScreen>(privacyScreen)) screen->close();
}

void closePrivacyText::fields(eb::FieldVisitor& f) {
    f.ref("privacyScreen", privacyScreen, eb::Need::Required);
    f.ref("ljudHolder", ljudHolder, eb::Need::Required);
}

}  // namespace game
