/*
 * Runs the five subsystem registrations inside a function-local static's initialiser, which C++
 * runs once even when threads race.
 */
#include "game/GameComponents.h"

namespace game {

void registerGameComponents() {
    static const bool done = [] {
        registerPlayerComponents();
        registerEnemyComponents();
        registerLevelComponents();
        registerMenuComponents();
        registerAdComponents();
        return true;
    }();
    (void)done;
}

}  // namespace game
