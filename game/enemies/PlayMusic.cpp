/*
 * The source starts once with the scene; fade calls then only shift its volume, so a track faded
 * to nothing keeps running until stopAudio() ends it.
 */
#include "game/enemies/PlayMusic.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "game/SoundField.h"

namespace game {

void PlayMusic::fields(eb::FieldVisitor& f) {
    soundField(f, "screenSound", screenSound, *this);
    f.field("volume", volume);
    f.field("fading", fading);
}

void PlayMusic::sceneStart() {
    if (eb::SoundSource* s = source()) s->play();
}

void PlayMusic::fadeUp() {
    // A 0.02 s frame adds 0.004, so going from 0 to 1 takes five seconds of calls, one per frame.
    if (eb::SoundSource* s = source()) s->setVolume(s->volume() + kFadeRate * world().time.deltaTime);
}

void PlayMusic::fadeDown() {
    if (eb::SoundSource* s = source()) s->setVolume(s->volume() - kFadeRate * world().time.deltaTime);
}

void PlayMusic::stopAudio() {
    if (eb::SoundSource* s = source()) s->stop();
}

eb::SoundSource* PlayMusic::source() {
    eb::SoundSource* s = object().get<eb::SoundSource>();
    if (!s && !reported) {
        reported = true;
        world().log.error("PlayMusic on '" + object().name + "' has no SoundSource: nothing to fade");
    }
    return s;
}

}  // namespace game
