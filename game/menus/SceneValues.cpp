/*
 * Lists the fields of two value-only behaviours; unlike the menu buttons' references, theirs are
 * not marked Required.
 */
#include "game/menus/SceneValues.h"

#include "engine/core/Fields.h"
#include "engine/gui/GuiTexture.h"

namespace game {

void fadeText::fields(eb::FieldVisitor& f) {
    f.ref("text", text);
    f.field("fadeTextSpeed", fadeTextSpeed);
}

void HealthBarStretch::fields(eb::FieldVisitor& f) {
    f.field("scaledWidth", scaledWidth);
    f.field("scaledHeight", scaledHeight);
    f.field("defaultRect", defaultRect);
    f.ref("gui", gui);
}

}  // namespace game
