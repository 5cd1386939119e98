/*
 * Plays either of two cries on the sound source of the same object, looking it up at each call.
 */
#include "game/enemies/maniacScream.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "game/SoundField.h"

namespace game {

void maniacScream::fields(eb::FieldVisitor& f) {
    soundField(f, "seePlayerSound", seePlayerSound, *this);
    soundField(f, "scream", scream, *this);
}

void maniacScream::maniacSeePlayer() { playClip(seePlayerSound); }
void maniacScream::maniacScream1() { playClip(scream); }

void maniacScream::playClip(const eb::SoundClipRef& clip) {
    eb::SoundSource* s = object().get<eb::SoundSource>();
    if (!s) {
        if (!reported) world().log.error("maniacScream on '" + object().name + "' has no SoundSource: no cry");
        reported = true;
        return;
    }
    // Both cries use one source, so a new cry replaces the last one's clip; a maniacBreath on the
    // same object sets the clip there too.
    s->clip = clip;
    s->play();
}

}  // namespace game
