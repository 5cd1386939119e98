/*
 * Enters the player's behaviours in the global component table, each under a string that spells
 * its class name. Registration is an explicit call, so these entries are made only when
 * registerPlayerComponents runs, not by static initialisers.
 */
#include "engine/core/ComponentTypes.h"
#include "game/GameComponents.h"
#include "game/player/MapMarker.h"
#include "game/player/CameraFollowExample.h"
#include "game/player/CountBooks.h"
#include "game/player/CountKeys.h"
#include "game/player/FPSControllerNEW.h"
#include "game/player/FlashlightButton.h"
#include "game/player/Footsteps.h"
#include "game/player/Joystick.h"
#include "game/player/PickUpObject.h"
#include "game/player/RandomBookPlace.h"
#include "game/player/RandomKeyPlace.h"
#include "game/player/SaveSensitivityData.h"
#include "game/player/SensitivitySlider.h"
#include "game/player/ShouldHaveAMapTrigger.h"
#include "game/player/pressMapButton.h"
#include "game/player/soundEffects.h"

namespace game {

// One line per class: types.add<Class>("Class");
void registerPlayerComponents() {
    auto& types = eb::ComponentTypes::global();
    types.add<Joystick>("Joystick");
    types.add<FPSControllerNEW>("FPSControllerNEW");
    types.add<CameraFollowExample>("CameraFollowExample");
    types.add<Footsteps>("Footsteps");
    types.add<SaveSensitivityData>("SaveSensitivityData");
    types.add<SensitivitySlider>("SensitivitySlider");
    types.add<PickUpObject>("PickUpObject");
    types.add<CountKeys>("CountKeys");
    types.add<CountBooks>("CountBooks");
    // The shared base RandomPlace has no entry: its places() is pure virtual, so only the two
    // subclasses can be created.
    types.add<RandomBookPlace>("RandomBookPlace");
    types.add<RandomKeyPlace>("RandomKeyPlace");
    types.add<FlashlightButton>("FlashlightButton");
    // The string keeps the class's lower-case first letter, as does the one for soundEffects; a
    // renamed class needs its string considered separately, since the compiler doesn't tie the two
    // together.
    types.add<pressMapButton>("pressMapButton");
    types.add<MapMarker>("MapMarker");
    types.add<ShouldHaveAMapTrigger>("ShouldHaveAMapTrigger");
    types.add<soundEffects>("soundEffects");
}

}  // namespace game
