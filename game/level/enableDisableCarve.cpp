/*
 * Copies doorOpenCarve to the obstacle on the same object every frame, so whoever opens the door
 * only has to set the flag.
 */
#include "game/level/enableDisableCarve.h"

#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "engine/navigation/NavObstacle.h"

namespace game {

void enableDisableCarve::fields(eb::FieldVisitor& f) { f.field("doorOpenCarve", doorOpenCarve); }

void enableDisableCarve::sceneStart() {
    // Looked up once; without an obstacle frame() does nothing.
    doorStopCarve = object().get<eb::NavObstacle>();
    if (!doorStopCarve) world().log.error("door stop \"" + object().name + "\" has no NavObstacle to carve with");
}

void enableDisableCarve::frame() {
    if (doorStopCarve) doorStopCarve->carving = doorOpenCarve;
}

}  // namespace game
