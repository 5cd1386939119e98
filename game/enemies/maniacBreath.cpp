/*
 * Switches one sound source between two breathing clips. Both public breathing calls go through
 * playClip(), which sets the clip and starts it; without a source they do nothing beyond one error
 * line.
 */
#include "game/enemies/maniacBreath.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "game/SoundField.h"

namespace game {

void maniacBreath::fields(eb::FieldVisitor& f) {
    soundField(f, "breathSlow", breathSlow, *this);
    soundField(f, "breathFast", breathFast, *this);
}

void maniacBreath::sceneStart() {
    if (eb::SoundSource* s = source()) s->clip = breathSlow;
}

void maniacBreath::maniacBreathSlow() { playClip(breathSlow); }
void maniacBreath::maniacBreathFast() { playClip(breathFast); }

void maniacBreath::playClip(const eb::SoundClipRef& clip) {
    if (eb::SoundSource* s = source()) {
        s->clip = clip;
        s->play();
    }
}

eb::SoundSource* maniacBreath::source() {
    eb::SoundSource* s = object().get<eb::SoundSource>();
    if (!s && !reported) {
        // Each call looks the source up again, but this flag keeps the log to a single line.
        reported = true;
        world().log.error("maniacBreath on '" + object().name + "' has no SoundSource: no breathing");
    }
    return s;
}

}  // namespace game
