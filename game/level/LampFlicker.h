#pragma once
// On a lamp (an object with a PointLight): the bulb is failing. It burns at its own intensity
// most of the time and now and then dips and stutters for a moment, so a room can be told by
// its lamp. The stutter follows the lamp's own clock, not the world's random numbers, so a lamp
// changes nothing else that a seeded game draws.

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace eb {
class PointLight;
}

namespace game {

class LampFlicker : public eb::Behaviour {
public:
    float period = 4;      // seconds between the starts of two stutters, on average
    float stutter = 0.6f;  // seconds a stutter lasts
    float lowest = 0.15f;  // the dimmest, as a share of the lamp's own intensity

    void fields(eb::FieldVisitor& f) override;
    void sceneStart() override;
    void frame() override;

private:
    eb::Handle<eb::PointLight> light;
    float full = 0;     // the lamp's intensity as the scene gave it
    float clock = 0;    // seconds of this lamp
    float next = 0;     // when the next stutter starts
    unsigned seed = 1;  // its own sequence of stutters
    float draw();       // 0..1 from the lamp's own sequence
};

}  // namespace game
