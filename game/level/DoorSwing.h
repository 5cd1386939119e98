#pragma once
// On a hinged door (the object with its clip player and solid collider): the door opens away
// from the player. While it stands shut it watches which side of its wall he is on and mirrors
// its clips so that the swing goes to the far side, and moves its door stop there too; while
// it moves it lets the player's capsule through, so a leaf never shoves him or his view, and it
// makes him solid to it again once it is still and clear of him.

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace eb {
class ClipPlayer;
class Collider;
}

namespace game {

class DoorSwing : public eb::Behaviour {
public:
    eb::Handle<eb::SceneObject> player;    // the object named "Player" when left empty
    eb::Handle<eb::SceneObject> doorStop;  // optional: put on the side the leaf opens to

    static constexpr float kShutDegrees = 1;  // nearer its rest pose than this, the door is shut

    void fields(eb::FieldVisitor& f) override;
    void sceneStart() override;
    void frame() override;

private:
    bool shut() const;
    void letThrough(eb::Collider& body, bool through);
    bool overlaps(const eb::Collider& body) const;

    eb::Handle<eb::ClipPlayer> clips;
    float stopDepth = 0;          // how far in front of the wall the door stop stands
    bool lettingThrough = false;  // we made the player's capsule pass through the leaf
};

}  // namespace game
