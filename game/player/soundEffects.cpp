#include "game/player/soundEffects.h"

#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/Fields.h"
#include "engine/core/World.h"

namespace game {

void soundEffects::fields(eb::FieldVisitor& f) {
    f.asset("washerLuckaHead", eb::soundAsset(world(), washerLuckaHead, eb::Need::Required));
    f.asset("clickMapOpen", eb::soundAsset(world(), clickMapOpen, eb::Need::Required));
    f.asset("clickMapClose", eb::soundAsset(world(), clickMapClose, eb::Need::Required));
    f.asset("velmoraBigHead", eb::soundAsset(world(), velmoraBigHead, eb::Need::Required));
    f.asset("flashlightLjud", eb::soundAsset(world(), flashlightLjud, eb::Need::Required));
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
