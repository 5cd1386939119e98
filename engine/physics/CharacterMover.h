#pragma once
// An upright capsule that walks: move() slides it along what it meets, climbs steps up to
// stepHeight, walks slopes up to slopeLimit and tells the behaviours on its object about every
// collider it touched (moverHit). It is a solid collider of its own, so rays, trigger volumes
// and bodies meet it. radius, height and centre are the Collider settings.
//
//   auto& mover = player.add<eb::CharacterMover>();
//   mover.move((walk + gravity) * dt);
//   if (mover.isGrounded()) ...

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"

namespace eb {

class CharacterMover : public Collider {
public:
    CharacterMover();

    // Settings
    float stepHeight = 0.3f;   // highest ledge climbed without a jump
    float slopeLimit = 45.0f;  // degrees; steeper surfaces are walls
    float skinWidth = 0.02f;   // gap kept to surfaces, so sweeps never start inside them
    // Boxes swept by our own closed-form cast: several times cheaper than Bullet's, and a slide
    // along a surface or round a jamb's rounded edge never wedges on the last bit of a float.
    // Off, every sweep is Bullet's convex cast to the last bit, as the recorded games played.
    bool closedFormSweeps = false;

    enum MoveFlags : std::uint8_t { kNone = 0, kSides = 1, kAbove = 2, kBelow = 4 };

    // Moving
    std::uint8_t move(glm::vec3 displacement);  // world units; returns the MoveFlags touched

    // State after the last move
    bool isGrounded() const { return grounded_; }
    glm::vec3 velocity() const { return velocity_; }  // moved distance over the frame time
    Collider* ground() const { return ground_.get(); }  // what it stands on, or null

    // The fields a scene file sets (see Fields.h).
    void fields(FieldVisitor& f) override;

private:
    bool grounded_ = false;
    glm::vec3 velocity_{0, 0, 0};
    Handle<Collider> ground_;
};

}  // namespace eb
