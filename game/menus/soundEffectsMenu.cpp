/*
 * Plays the menu's sounds through the sound source on the same object, looked up at each play.
 * Both named sounds go through playOnce, which stays silent when the source or the clip is
 * missing.
 */
#include "game/menus/soundEffectsMenu.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"
#include "game/SoundField.h"

namespace game {

void soundEffectsMenu::buttonClick() { playOnce(knappLjud); }

void soundEffectsMenu::momFace() { playOnce(MomFace); }

void soundEffectsMenu::playOnce(const eb::SoundClipRef& clip) {
    if (auto* source = object().get<eb::SoundSource>(); source && clip) source->playOver(clip);
}

void soundEffectsMenu::fields(eb::FieldVisitor& f) {
    soundField(f, "knappLjud", knappLjud, *this);
    soundField(f, "MomFace", MomFace, *this);
}

// An empty holder or one without soundEffectsMenu gives no click, so buttons call this unchecked.
void clickSound(const eb::Handle<eb::SceneObject>& holder) {
    if (!holder) return;
    if (auto* sounds = holder->get<soundEffectsMenu>()) sounds->buttonClick();
}

}  // namespace game
