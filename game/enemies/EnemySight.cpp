#include "game/enemies/EnemySight.h"

#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/enemies/Chaser.h"

namespace game {

namespace {
constexpr float kAfterGlow = 10;  // seconds that seePlayerTemp stays up after a sighting
}

void EnemySight::fields(eb::FieldVisitor& f) {
    f.ref("target", target);
    f.ref("seePlayerAlarm", seePlayerAlarm);
    f.ref("animationHolder", animationHolder);
    f.field("robotIsDead", robotIsDead);
    f.field("seePlayerTemp", seePlayerTemp);
    f.field("seePlayerTimer", seePlayerTimer);
    f.field("eyeDistance", eyeDistance);
}

void EnemySight::frame() {
    // A dead eye's ray could only ever be ignored, so it is not cast.
    if (!robotIsDead) {
        const eb::Transform& eye = transform();
        const auto hit = world().system<eb::PhysicsWorld>().raycast(eye.position(), eye.forward(), eyeDistance);
        if (hit && hit->object->tag == "Player") {
            if (Chaser* enemy = alarmed()) enemy->seePlayer = true;
            // Written when the eye starts seeing him, not in every frame it goes on seeing him.
            if (!seePlayerTemp && *sightLog()) world().log.info(sightLog());
            seePlayerTemp = true;
            seePlayerTimer = kAfterGlow;
        }
    }
    if (seePlayerTemp) seePlayerTimer -= world().time.deltaTime;
    if (seePlayerTimer <= 0) {
        seePlayerTemp = false;
        seePlayerTimer = kAfterGlow;
    }
}

}  // namespace game
