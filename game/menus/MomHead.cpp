/*
 * Polls two flags every frame and fires once for each arming.
 */
#include "game/menus/MomHead.h"

#include "engine/core/Fields.h"
#include "game/Visibility.h"
#include "game/menus/soundEffectsMenu.h"

namespace game {

void MomHead::frame() {
    if (!faceReady || faceNot) return;
    // Disarmed before the scare, so later frames return early; setting faceReady again would play
    // the scream again.
    faceReady = false;
    show(momFaceScare);
    if (ljudHolder)
        if (auto* sounds = ljudHolder->get<soundEffectsMenu>()) sounds->momFace();
}

void MomHead::fields(eb::FieldVisitor& f) {
    f.ref("momFaceScare", momFaceScare, eb::Need::Required);
    f.field("faceReady", faceReady);
    f.field("faceNot", faceNot);
    f.ref("ljudHolder", ljudHolder, eb::Need::Required);
}

}  // namespace game
