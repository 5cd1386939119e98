#pragma once
// The map button, on its screen-space GUI texture. It comes up once the map has been picked
// up; each finger lifted over it unfolds or folds the map. Open, the game stands still (time
// scale 0), the fog is off, the controls, counters, health bar and flashlight are hidden and
// the map's own flashlight is shown. Every press first asks the host for a native ad.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace game {

class pressMapButton : public eb::Behaviour {
public:
    eb::Handle<eb::SceneObject> soundEffectsHolder;  // carries soundEffects
    eb::Handle<eb::SceneObject> map;                 // the unfolded map
    bool mapActive = false;                          // the map is open
    std::string mapUpvikt;                           // button picture while open
    std::string mapHopvikt;                          // button picture while folded
    eb::Handle<eb::SceneObject> joystick, joystickRing;
    eb::Handle<eb::SceneObject> HealthMeter;
    eb::Handle<eb::SceneObject> flashlight;          // the normal view's
    eb::Handle<eb::SceneObject> flashlightMap;       // the map view's
    eb::Handle<eb::SceneObject> footstepHolder;      // carries Footsteps
    eb::Handle<eb::SceneObject> booksCounter, keyCounter;
    eb::Handle<eb::SceneObject> flashlightButton;
    eb::Handle<eb::SceneObject> flashlightDarkness;
    eb::Handle<eb::SceneObject> optionButton;
    bool flashlightOnOff = false;  // the flashlight button's copy: true while the light is off

    void fields(eb::FieldVisitor& f) override;
    void frame() override;

private:
    void press();
    void foldMap();
    void unfoldMap();

    bool reportedNoTexture = false;
};

}  // namespace game
