/*
 * The audio pause is engine-wide and a level can leave it set, so it is cleared as the scene
 * starts.
 */
#include "game/menus/StartTheApp.h"

#include "engine/audio/Audio.h"
#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "game/Visibility.h"

namespace game {

void StartTheApp::sceneStart() {
    world().system<eb::Audio>().setPaused(false);
    show(menuButtons);
}

void StartTheApp::fields(eb::FieldVisitor& f) { f.ref("menuButtons", menuButtons, eb::Need::Required); }

}  // namespace game
