/*
 * Fills the component and text tables once per process: a local static's initialiser makes all the
 * registration calls on the first call.
 */
#include "game/GameComponents.h"

#include "game/GameStrings.h"

namespace game {

void registerGameComponents() {
    static const bool done = [] {
        registerPlayerComponents();
        registerEnemyComponents();
        registerLevelComponents();
        registerMenuComponents();
        registerAdComponents();
        registerGameStrings();
        return true;
    }();
    (void)done;
}

}  // namespace game
