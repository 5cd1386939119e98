#pragma once
// A door the enemies can break: its open flag, its health (full when the scene starts) and the
// smash at zero, which plays the door's smash clip and takes its tag, its solid collider and its
// door stop for good, with a sound at the door. The room door and the wide inner door are both.

#include <string>

#include "engine/audio/SoundClip.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/level/DoorScript.h"

namespace eb {
class Collider;
}

namespace game {

class BreakableDoor : public DoorScript {
public:
    static constexpr float kFullHealth = 100;

    bool doorOpen = false;
    float doorHealth = kFullHealth;        // set to full when the scene starts
    bool doorDead = false;                 // smashed
    eb::Handle<eb::SceneObject> doorStop;  // the door's navigation blocker (its enableDisableCarve and NavObstacle)
    eb::SoundClipRef doorDeadLjud;         // the smash, at the door

    void fields(eb::FieldVisitor& f) override;  // DoorScript's, then these
    void sceneStart() override;

protected:
    BreakableDoor(std::string open, std::string closed, const char* smashClip)
        : DoorScript(std::move(open), std::move(closed)), smashClip_(smashClip) {}

    void smashAtZeroHealth();            // once, on the first step at or below zero
    eb::Collider* doorCollider() const;  // the solid one (the door may also carry a trigger)

private:
    const char* smashClip_;
};

}  // namespace game
