/*
 * Reverses the screen swap of ClickPlayButton: the difficulty menu goes and the three main screen
 * objects return.
 */
#include "game/menus/ClickBackButton.h"

#include "engine/core/Fields.h"
#include "game/Visibility.h"
#include "game/menus/soundEffectsMenu.h"

namespace game {

// The faceReady flag that the play button set on MomHead is not cleared here.
void ClickBackButton::pressed() {
    clickSound(ljudHolder);
    hide(difficultyMenu);
    show(Menu);
    show(MenuButtons);
    show(Canvas);
}

void ClickBackButton::fields(eb::FieldVisitor& f) {
    f.ref("Menu", Menu, eb::Need::Required);
    f.ref("MenuButtons", MenuButtons, eb::Need::Required);
    f.ref("difficultyMenu", difficultyMenu, eb::Need::Required);
    f.ref("ljudHolder", ljudHolder, eb::Need::Required);
    f.ref("Canvas", Canvas, eb::Need::Required);
}

}  // namespace game
