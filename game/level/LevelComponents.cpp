/*
 * Fills the shared component registry with the level's behaviours, pairing each class with a text
 * name. A single function does it through one reference to the registry, so it has to run before
 * anything asks the registry for one of these names. The entries stand alone: none uses another,
 * and the registry is the only thing they write to.
 */
#include "engine/core/ComponentTypes.h"
#include "game/GameComponents.h"
#include "game/level/BetweenScenesValues.h"
#include "game/level/CoversTheHud.h"
#include "game/level/DoorSwing.h"
#include "game/level/EscapeEnding.h"
#include "game/level/HitDirectionMark.h"
#include "game/level/LampFlicker.h"
#include "game/level/ManiacArmSmash.h"
#include "game/level/OpenCloseDoor.h"
#include "game/level/OpenCloseDoorV.h"
#include "game/level/OpenDoor.h"
#include "game/level/PlayerHealth.h"
#include "game/level/WhenScenStarts.h"
#include "game/level/enableDisableCarve.h"
#include "game/level/lockerdoorscript.h"
#include "game/level/openCloseCabinetH.h"
#include "game/level/openCloseCabinetV.h"
#include "game/level/openCloseGarderob.h"
#include "game/level/openCloseGarderobH.h"
#include "game/level/startGameOverAds.h"

namespace game {

// One line per class: types.add<Class>("Class");
void registerLevelComponents() {
    auto& types = eb::ComponentTypes::global();
    // The compiler checks the class between the angle brackets but not the string, so a misspelt
    // name still builds. Keep both spellings the same, capitals included: openCloseGarderob and
    // openCloseGarderobH differ by one letter.
    types.add<BetweenScenesValues>("BetweenScenesValues");
    types.add<PlayerHealth>("PlayerHealth");
    types.add<CoversTheHud>("CoversTheHud");
    types.add<WhenScenStarts>("WhenScenStarts");
    types.add<startGameOverAds>("startGameOverAds");
    types.add<OpenDoor>("OpenDoor");
    types.add<EscapeEnding>("EscapeEnding");
    types.add<OpenCloseDoor>("OpenCloseDoor");
    types.add<OpenCloseDoorV>("OpenCloseDoorV");
    types.add<openCloseCabinetH>("openCloseCabinetH");
    types.add<openCloseCabinetV>("openCloseCabinetV");
    types.add<openCloseGarderob>("openCloseGarderob");
    types.add<openCloseGarderobH>("openCloseGarderobH");
    types.add<lockerdoorscript>("lockerdoorscript");
    types.add<ManiacArmSmash>("ManiacArmSmash");
    types.add<enableDisableCarve>("enableDisableCarve");
    types.add<DoorSwing>("DoorSwing");
    types.add<HitDirectionMark>("HitDirectionMark");
    types.add<LampFlicker>("LampFlicker");
}

}  // namespace game
