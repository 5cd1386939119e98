#pragma once
// A short-lived on-screen sign (the door is locked, a key was used, all books found). The one
// who shows it activates its object and sets travelDown; the sign then drifts down by a fixed
// step every frame and hides itself once three seconds of game time have passed, back at its
// resting height for the next showing.

#include "engine/core/Behaviour.h"

namespace eb {
class SceneObject;
}

namespace game {

class TextInactivate : public eb::Behaviour {
public:
    static constexpr float kRestY = 52.26f;     // the sign's resting height (local position)
    static constexpr float kStep = 0.001f;      // per frame, not per second
    static constexpr float kShowSeconds = 3;

    bool travelDown = false;
    float timer = kShowSeconds;                 // game seconds left before it hides itself

    // Showing a sign: activate its object, then set its travelDown (null does nothing).
    static void show(eb::SceneObject* sign);

    void fields(eb::FieldVisitor& f) override;
    void sceneStart() override;
    void frame() override;

private:
    void setHeight(float y);
};

}  // namespace game
