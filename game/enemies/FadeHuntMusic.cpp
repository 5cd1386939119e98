/*
 * Fade calls change the source's volume at once and set only the wanted flag; starting and
 * stopping wait for frame(). That step acts only when the wanted and playing flags differ, so a
 * hunt lasting many frames issues a single play(). Without a source the flags still move and the
 * sound calls are skipped.
 */
#include "game/enemies/FadeHuntMusic.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "game/SoundField.h"

namespace game {

void FadeHuntMusic::fields(eb::FieldVisitor& f) {
    f.field("playMusic", playMusic);
    f.field("musicOn", musicOn);
    soundField(f, "huntingMusic", huntingMusic, *this);
    f.field("volume", volume);
    f.field("fading", fading);
}

void FadeHuntMusic::frame() {
    if (playMusic) {
        if (!musicOn) {
            musicOn = true;
            if (eb::SoundSource* s = source()) s->play();
        }
    } else if (musicOn) {
        musicOn = false;
        if (eb::SoundSource* s = source()) s->stop();
    }
}

void FadeHuntMusic::fadeUp() {
    playMusic = true;
    if (eb::SoundSource* s = source()) s->setVolume(s->volume() + kFadeRate * world().time.deltaTime);
}

void FadeHuntMusic::fadeDown() {
    eb::SoundSource* s = source();
    if (!s) return;
    s->setVolume(s->volume() - kFadeRate * world().time.deltaTime);
    // From volume 0.25, about one second of calls at 0.2 per second gets here; the next frame()
    // then stops the source.
    if (s->volume() < kSilentBelow) playMusic = false;
}

void FadeHuntMusic::stopAudio() {
    if (eb::SoundSource* s = source()) s->stop();
}

eb::SoundSource* FadeHuntMusic::source() {
    eb::SoundSource* s = object().get<eb::SoundSource>();
    if (!s && !reported) {
        reported = true;
        world().log.error("FadeHuntMusic on '" + object().name + "' has no SoundSource: no hunting music");
    }
    return s;
}

}  // namespace game
