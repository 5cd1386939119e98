/*
 * Runs once at level start and overwrites values on other objects. The first set difficulty flag
 * in BetweenScenesValues picks a row of numbers, which goes to the player's PlayerHealth and to
 * Velmora's NPCMovement. The look speeds of the main camera follow, whether or not a difficulty
 * was chosen. A component that cannot be found is logged and skipped.
 */
#include "game/level/WhenScenStarts.h"

#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "game/enemies/NPCMovement.h"
#include "game/level/BetweenScenesValues.h"
#include "game/level/PlayerHealth.h"
#include "game/player/CameraFollowExample.h"
#include "game/player/SaveSensitivityData.h"

namespace game {

void WhenScenStarts::fields(eb::FieldVisitor& f) {
    f.ref("playerHealth", playerHealth, eb::Need::Required);
    f.ref("velmora", velmora, eb::Need::Required);
}

void WhenScenStarts::sceneStart() {
    // Easy wins over medium, medium over hard; with none chosen the scene's values stay.
    if (BetweenScenesValues::difficultyEasy) applyDifficulty(kEasy);
    else if (BetweenScenesValues::difficultyMedium) applyDifficulty(kMedium);
    else if (BetweenScenesValues::difficultyHard) applyDifficulty(kHard);
    applyLookSpeeds();
}

// The two targets are looked up separately, so a missing one does not keep the other from its
// values, and the difficulty is logged either way.
void WhenScenStarts::applyDifficulty(const Difficulty& d) {
    if (PlayerHealth* health = eb::componentOn<PlayerHealth>(playerHealth)) health->differentHealtNumbers = d.hit;
    else world().log.error("WhenScenStarts on '" + object().name + "': playerHealth has no PlayerHealth");
    if (NPCMovement* ghost = eb::componentOn<NPCMovement>(velmora)) {
        ghost->killTimeShortDist = d.nearDrain;
        ghost->killTimeLongDist = d.farDrain;
    } else {
        world().log.error("WhenScenStarts on '" + object().name + "': velmora has no NPCMovement");
    }
    world().log.info(d.logLine);
}

void WhenScenStarts::applyLookSpeeds() {
    eb::SceneObject* camera = world().find("Main Camera");
    CameraFollowExample* look = eb::componentOn<CameraFollowExample>(camera);
    if (!look) {
        world().log.error("WhenScenStarts on '" + object().name + "': no CameraFollowExample on \"Main Camera\"");
        return;
    }
    const float value = SaveSensitivityData::sliderValue;
    // Pitch turns at half the yaw speed: a slider value of 200 gives 200 and 100. A value under 10
    // takes the defaults, 150 and 75, which keep that ratio.
    if (value >= kSliderMinimum) {
        look->YawSpeed = value;
        look->PitchSpeed = value * 0.5f;
    } else {
        look->YawSpeed = kDefaultYawSpeed;
        look->PitchSpeed = kDefaultPitchSpeed;
    }
}

}  // namespace game
