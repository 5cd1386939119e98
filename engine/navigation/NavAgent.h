#pragma once
// Walks its object over the navigation mesh to a destination. Each frame, after the behaviours'
// frame callbacks, the navigation moves the object's transform along the path (scaled time),
// accelerating, braking to stand at the stopping distance, and turning the body if allowed.
// Setting the transform by hand relocates the agent there, as a warp does.
//
//   auto& agent = enemy.add<eb::NavAgent>();
//   agent.speed = 2;
//   agent.stoppingDistance = 1.5f;
//   agent.setDestination(waypoint.transform.position());
//   ... later: if (agent.velocity() == glm::vec3(0)) standing

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace eb {

class Navigation;
class TiledNavMesh;

class NavAgent : public Component {
public:
    NavAgent();
    ~NavAgent() override;

    // Settings, read every frame
    float speed = 3.5f;            // units per second at most
    float acceleration = 8;        // units per second squared, speeding up and braking
    float stoppingDistance = 0;    // stands once the rest of the path is this short
    bool turnBody = true;          // turns the object to face where it walks
    float angularSpeed = 120;      // degrees per second while turning

    // Moving
    bool setDestination(glm::vec3 point);  // planned at the next navigation update; false for a bad point
    void stop();                           // brakes to a stand and keeps the path
    void resume();
    bool isStopped() const;
    void resetPath();                      // forgets the destination and brakes to a stand
    bool warp(glm::vec3 point);            // jumps to the nearest mesh point; false (logged) if there is none

    // State
    glm::vec3 destination() const;
    glm::vec3 velocity() const;            // this frame's motion per second; exactly zero while it stands
    // Along the path to its end, exact near the end; while the end is far, beyond the next few
    // corners the straight line to it. Infinity while pathPending(); 0 without a path.
    float remainingDistance() const;
    bool hasPath() const;
    bool pathPending() const;              // a destination waits for the next update
    bool pathComplete() const;             // false: the destination is out of reach; it walks as near as it can
    bool isOnMesh() const;                 // placed on the mesh
    std::vector<glm::vec3> pathCorners() const;  // the next corners ahead (four, or up to sixteen near the end)

    // The fields a scene file sets (see Fields.h).
    void fields(FieldVisitor& f) override;

protected:
    void attached() override;
    void activeChanged(bool on) override;
    void detaching() override;

public:
    // Engine use: one frame's step, and the corners ahead found for it.
    struct Step {
        float remaining = 0;  // along the corners found, then straight to the end
        float toGo = 0;       // to the stopping point
        float wantedSpeed = 0;
        glm::vec3 step{0, 0, 0};
    };
    struct Ahead {
        float remaining = 0;
        bool whole = false;  // the corners reach the path's end
    };

private:
    friend class Navigation;
    struct Motion;
    Ahead lookAhead(TiledNavMesh& mesh, glm::vec3 pos, int most);
    void advance(TiledNavMesh& mesh, unsigned builds, unsigned carves, float dt);
    void meshMissing();
    bool place(TiledNavMesh& mesh, glm::vec3 point, bool relocated);
    void plan(TiledNavMesh& mesh);
    void steer(TiledNavMesh& mesh, float dt);

    Navigation* navigation_ = nullptr;
    std::unique_ptr<Motion> motion_;
};

}  // namespace eb
