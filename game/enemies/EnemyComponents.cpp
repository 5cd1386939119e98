/*
 * Enters the enemy behaviours, triggers and hunt music in the global component type table, pairing
 * each class with a string spelled exactly like it.
 */
#include "engine/core/ComponentTypes.h"
#include "game/GameComponents.h"
#include "game/enemies/AIfollow.h"
#include "game/enemies/AIfollow2.h"
#include "game/enemies/EnemyEye.h"
#include "game/enemies/EnemyEye2.h"
#include "game/enemies/FadeHuntMusic.h"
#include "game/enemies/NPCMovement.h"
#include "game/enemies/PlayMusic.h"
#include "game/enemies/ScareFlash.h"
#include "game/enemies/TriggerArea1.h"
#include "game/enemies/TriggerArea2.h"
#include "game/enemies/TriggerArea3.h"
#include "game/enemies/TriggerArea4.h"
#include "game/enemies/TriggerBigHead.h"
#include "game/enemies/TriggerMomFly.h"
#include "game/enemies/WashingMashineTrigger.h"
#include "game/enemies/maniacBreath.h"
#include "game/enemies/maniacScream.h"
#include "game/enemies/selfDestructMomFly.h"

namespace game {

// One line per class: types.add<Class>("Class");
void registerEnemyComponents() {
    // Bound by reference so that the entries land in the shared table; a copy would take them
    // along when the function returns.
    [[maybe_unused]] auto& types = eb::ComponentTypes::global();
    // Chaser has no entry of its own: its only declared constructor needs a Variant.
    types.add<AIfollow>("AIfollow");
    types.add<AIfollow2>("AIfollow2");
    // EnemySight, the base of both eyes, is abstract because alarmed() is pure virtual, so only
    // the two classes that override it are entered.
    types.add<EnemyEye>("EnemyEye");
    types.add<EnemyEye2>("EnemyEye2");
    types.add<FadeHuntMusic>("FadeHuntMusic");
    types.add<NPCMovement>("NPCMovement");
    types.add<PlayMusic>("PlayMusic");
    types.add<maniacBreath>("maniacBreath");
    types.add<maniacScream>("maniacScream");
    types.add<ScareFlash>("ScareFlash");
    types.add<TriggerArea1>("TriggerArea1");
    types.add<TriggerArea2>("TriggerArea2");
    types.add<TriggerArea3>("TriggerArea3");
    types.add<TriggerArea4>("TriggerArea4");
    types.add<TriggerBigHead>("TriggerBigHead");
    types.add<TriggerMomFly>("TriggerMomFly");
    // The name is plain text that the compiler does not compare with the class, so renaming a
    // class leaves its string as it was.
    types.add<WashingMashineTrigger>("WashingMashineTrigger");
    types.add<selfDestructMomFly>("selfDestructMomFly");
}

}  // namespace game
