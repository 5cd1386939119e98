#pragma once
// A wide inner door with two leaves: one open flag from both clip pairs ("InnerDoorHOpen" /
// "InnerDoorHClose", then "InnerDoorVOpen" / "InnerDoorVClose"), its health and the smash at
// zero ("InnerDoorVSmash"). No tap plays its clips, so it gives no tag back unless the scene
// names one.

#include "engine/audio/SoundClip.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/level/DoorScript.h"

namespace game {

class OpenCloseDoorV : public DoorScript {
public:
    static constexpr float kFullHealth = 100;

    OpenCloseDoorV() : DoorScript("", "") {}

    bool doorOpen = false;
    float doorHealth = kFullHealth;        // set to full when the scene starts
    bool doorDead = false;
    eb::Handle<eb::SceneObject> doorStop;  // the door's navigation blocker
    eb::SoundClipRef doorDeadLjud;

    void fields(eb::FieldVisitor& f) override;
    void sceneStart() override;
    void frame() override;

private:
    void smash();
};

}  // namespace game
