/*
 * Rewrites the on-screen count every frame, so code that changes keys directly needs no refresh
 * call.
 */
#include "game/player/CountKeys.h"

#include <string>

#include "engine/core/Fields.h"
#include "engine/gui/GuiText.h"

namespace game {

void CountKeys::fields(eb::FieldVisitor& f) {
    f.field("keys", keys);
    f.ref("keyText", keyText, eb::Need::Required);
}

void CountKeys::frame() {
    if (keyText) keyText->text = std::to_string(keys);
}

}  // namespace game
