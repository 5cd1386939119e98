/*
 * Answers a trigger contact in a single call: a tag and flag check, then picture, jolt and sound
 * in the same step, writing none of its own fields, so a later entry runs through it all again.
 */
#include "game/enemies/WashingMashineTrigger.h"

#include "engine/core/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/render/TextureLibrary.h"
#include "game/enemies/ScareFlash.h"
#include "game/player/soundEffects.h"

namespace game {

void WashingMashineTrigger::fields(eb::FieldVisitor& f) {
    f.ref("Lucka", Lucka, eb::Need::Required);
    f.asset("luckaHead", eb::textureAsset(*this, luckaHead, eb::Need::Required));
    f.asset("luckaNoHead", eb::textureAsset(*this, luckaNoHead, eb::Need::Optional));
    f.ref("soundEffectsHolder", soundEffectsHolder, eb::Need::Required);
    f.field("seeHead", seeHead);
}

void WashingMashineTrigger::triggerEnter(eb::Collider& other) {
    if (other.object().tag != "Player" || seeHead) return;
    // Without a hatch only the picture and the jolt are skipped; the sound has its own check
    // below.
    if (Lucka) {
        Lucka->material.mainTexture = luckaHead;
        if (auto* jolt = Lucka->object().get<ScareFlash>()) jolt->play();
    }
    if (auto* bank = eb::componentOn<soundEffects>(soundEffectsHolder)) bank->seeHeadInLucka();
}

}  // namespace game
