#include "game/level/CoversTheHud.h"

#include "engine/core/Fields.h"
#include "game/Visibility.h"

namespace game {

void CoversTheHud::fields(eb::FieldVisitor& f) {
    f.ref("mapButton", mapButton, eb::Need::Required);
    f.ref("optionButton", optionButton, eb::Need::Required);
    f.ref("flashlightButton", flashlightButton, eb::Need::Required);
    f.ref("joystick", joystick, eb::Need::Required);
    f.ref("joystickRing", joystickRing, eb::Need::Required);
}

// Nothing is shown again when the screen goes: its buttons either load the level afresh or
// end the game.
void CoversTheHud::activeChanged(bool on) {
    if (!on) return;
    for (const auto* control : {&mapButton, &optionButton, &flashlightButton, &joystick, &joystickRing}) hide(*control);
}

}  // namespace game
