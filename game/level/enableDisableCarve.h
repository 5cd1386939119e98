#pragma once
// On a room door's door stop: switches the stop's navigation obstacle to carve while the door
// stands open, so the enemies walk round the open leaf. The door writes doorOpenCarve.

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace eb {
class NavObstacle;
}

namespace game {

class enableDisableCarve : public eb::Behaviour {
public:
    bool doorOpenCarve = false;

    void fields(eb::FieldVisitor& f) override;
    void sceneStart() override;
    void frame() override;

private:
    eb::Handle<eb::NavObstacle> doorStopCarve;  // this object's own obstacle
};

}  // namespace game
