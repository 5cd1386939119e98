#pragma once
// A box on its object that can cut itself out of the navigation mesh (a door stop, a blocked
// doorway). The box follows the object's position, turn and scale. While carving, the floor
// under the box, or under it within an agent's height, and an agent radius around it, is
// removed within the same frame's navigation update, and agents plan again. Keep boxes small
// (door-sized): a carve rebuilds every tile the box touches, at most eight. Agents have no
// local avoidance, so an obstacle that does not carve changes nothing.
//
//   auto& stop = doorStop.add<eb::NavObstacle>();
//   stop.size = {1.2f, 2, 0.2f};
//   stop.carving = doorIsOpen;   // read every frame

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace eb {

class Navigation;

class NavObstacle : public Component {
public:
    // Settings, read every frame
    glm::vec3 center{0, 0, 0};  // in the object's space
    glm::vec3 size{1, 1, 1};    // in the object's space, so scaled with it
    bool carving = false;

    bool isCarving() const { return carvingNow_; }  // the cut is in the mesh now

    // The fields a scene file sets (see Fields.h).
    void fields(FieldVisitor& f) override;

protected:
    void attached() override;
    void activeChanged(bool on) override;
    void detaching() override;

private:
    friend class Navigation;
    Navigation* navigation_ = nullptr;
    bool carvingNow_ = false;
};

}  // namespace eb
