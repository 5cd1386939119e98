#pragma once
// Puts every behaviour class of the game into the table of component classes by name, so scene
// files can add them. Each subsystem folder registers its own classes.

namespace game {

void registerGameComponents();  // all of the below, once per process (repeat calls do nothing)

void registerPlayerComponents();   // game/player/PlayerComponents.cpp
void registerEnemyComponents();    // game/enemies/EnemyComponents.cpp
void registerLevelComponents();    // game/level/LevelComponents.cpp
void registerMenuComponents();     // game/menus/MenuComponents.cpp
void registerAdComponents();       // game/ads/AdComponents.cpp

}  // namespace game
