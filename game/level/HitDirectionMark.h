#pragma once
// On the player, beside PlayerHealth: a blow of the mother's hand or the baby's bite shows where
// it came from. A red mark comes up at the screen's edge towards the attacker, as the camera
// sees him (left, right, ahead or behind, which is the bottom edge), and fades; the blow's own
// sound plays where the attacker is, so it is heard from that side too.

#include <glm/vec2.hpp>

#include "engine/audio/SoundClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace eb {
class GuiTexture;
}

namespace game {

class HitDirectionMark : public eb::Behaviour {
public:
    eb::Handle<eb::GuiTexture> mark;       // the mark's picture; its object is moved to the edge
    eb::Handle<eb::SceneObject> view;      // the camera; "Main Camera" when left empty
    eb::SoundClipRef hitHand;              // the mother's blow
    eb::SoundClipRef hitBite;              // the baby's bite
    float showSeconds = 1.2f;              // from full to gone
    float edge = 0.4f;                     // how far from the middle, as a fraction of the screen
    float alpha = 0.9f;                    // at the blow

    // The mark's place on the screen (fractions, 0.5 the middle) for an attacker at a point.
    glm::vec2 placeFor(glm::vec3 attacker) const;

    void fields(eb::FieldVisitor& f) override;
    void sceneStart() override;
    void frame() override;
    void triggerEnter(eb::Collider& other) override;

private:
    float left = 0;  // seconds the mark still shows
};

}  // namespace game
