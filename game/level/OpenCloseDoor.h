#pragma once
// A room door: its open flag from the clips "DoorOpenR" and "DoorCloseR", its door stop's
// carving while it stands open, its health and the smash at zero ("DoorDead": collider and door
// stop gone for good). Once it has moved, the player can pass through its leaf, so a door that
// swings into him never pins him.

#include "engine/audio/SoundClip.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/level/DoorScript.h"

namespace eb {
class Collider;
}

namespace game {

class OpenCloseDoor : public DoorScript {
public:
    static constexpr float kFullHealth = 100;

    OpenCloseDoor() : DoorScript("doorRopen", "doorRclosed") {}

    bool doorOpen = false;
    float doorHealth = kFullHealth;            // set to full when the scene starts
    bool doorDead = false;                     // smashed
    eb::Handle<eb::SceneObject> doorStop;      // enableDisableCarve and its NavObstacle
    eb::SoundClipRef doorDeadLjud;             // the smash, at the door
    bool DoorMoving = false;                   // has moved at least once; never cleared

    void fields(eb::FieldVisitor& f) override;
    void sceneStart() override;
    void frame() override;
    void triggerEnter(eb::Collider& other) override;

private:
    void smash();
    void moved(bool open);
    eb::Collider* doorCollider() const;  // the solid one (the door may also carry a trigger)
};

}  // namespace game
