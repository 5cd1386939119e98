/*
 * Plays the bank's clips by name of event: each public method hands its clip, with the field's
 * name, to playHere, which does the check and the playing for them all.
 */
#include "game/player/soundEffects.h"

#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "game/SoundField.h"

namespace game {

void soundEffects::fields(eb::FieldVisitor& f) {
    soundField(f, "washerLuckaHead", washerLuckaHead, *this);
    soundField(f, "clickMapOpen", clickMapOpen, *this);
    soundField(f, "clickMapClose", clickMapClose, *this);
    soundField(f, "velmoraBigHead", velmoraBigHead, *this);
    soundField(f, "flashlightLjud", flashlightLjud, *this);
}

void soundEffects::seeHeadInLucka() { playHere(washerLuckaHead, "washerLuckaHead"); }
void soundEffects::mapOpen() { playHere(clickMapOpen, "clickMapOpen"); }
void soundEffects::mapClose() { playHere(clickMapClose, "clickMapClose"); }
void soundEffects::bigHead() { playHere(velmoraBigHead, "velmoraBigHead"); }
void soundEffects::flashlightOnOff() { playHere(flashlightLjud, "flashlightLjud"); }

// fieldName serves only the error message, so it must match the name bound in fields() for the log
// to point at the right entry.
void soundEffects::playHere(const eb::SoundClipRef& clip, const char* fieldName) {
    if (!clip) {
        world().log.error("soundEffects on '" + object().name + "': no clip in " + fieldName + "; nothing played");
        return;
    }
    // The position is read at the moment of the call, so a bank that has moved sounds from its new
    // place.
    world().system<eb::Audio>().playAt(clip, transform().position());
}

}  // namespace game
