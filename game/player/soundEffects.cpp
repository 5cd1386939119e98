#include "game/player/soundEffects.h"

#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Fields.h"
#include "engine/core/World.h"

namespace game {

void soundEffects::fields(eb::FieldVisitor& /*f*/) {
}

void soundEffects::seeHeadInLucka() { playHere(washerLuckaHead, "washerLuckaHead"); }
void soundEffects::mapOpen() { playHere(clickMapOpen, "clickMapOpen"); }
void soundEffects::mapClose() { playHere(clickMapClose, "clickMapClose"); }
void soundEffects::bigHead() { playHere(velmoraBigHead, "velmoraBigHead"); }
void soundEffects::flashlightOnOff() { playHere(flashlightLjud, "flashlightLjud"); }

void soundEffects::playHere(const eb::SoundClipRef& clip, const char* fieldName) {
    if (!clip) {
        world().log.error("soundEffects on '" + object().name + "': no clip in " + fieldName + "; nothing played");
        return;
    }
    world().system<eb::Audio>().playAt(clip, transform().position());
}

}  // namespace game
