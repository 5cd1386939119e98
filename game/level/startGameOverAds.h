#pragma once
// The way back to the main menu, on the level's game controller: after a lost game (the death
// fade calls it every frame once the screen is dark) and after a confirmed quit. Only the first
// call acts; it shows a black image over the level and loads "Menu".

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/GameInfo.h"

namespace game {

class startGameOverAds : public eb::Behaviour {
public:
    eb::Handle<eb::SceneObject> blackScreen;  // shown while the menu loads
    bool showingAds = false;                  // the return has begun

    void fields(eb::FieldVisitor& f) override;

    void toMainMenu();       // once per load of the level; later calls do nothing
    void readyToMainMenu();  // normal speed, then "Menu" after this frame
};

}  // namespace game
