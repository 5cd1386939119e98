#pragma once
// Game code lives in behaviours: each overrides the callbacks it needs. The world calls them on
// its one main thread, in the frame order written down in World::step().

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace eb {

class Collider;    // engine/physics
struct Collision;  // engine/physics: the other collider and the contact points
struct MoverHit;   // engine/physics: what a character mover touched during a move

class Behaviour : public Component {
public:
    Behaviour() { behaviour_ = this; }

    // Life
    virtual void created() {}      // once, when its object first becomes active
    virtual void sceneStart() {}   // once, before its first frame
    // Every frame in the input phase, before the physics steps and any frame(): for controls
    // that turn this frame's touches into values others read, so that what they read never
    // depends on which object the scene made first.
    virtual void readInput() {}
    virtual void frame() {}        // every frame
    virtual void physicsStep() {}  // every fixed physics step (scaled time)
    virtual void guiPass() {}      // while the immediate-mode GUI is drawn

    // Trigger volumes (this object's or the other's collider is a trigger)
    virtual void triggerEnter(Collider& /*other*/) {}
    virtual void triggerStay(Collider& /*other*/) {}
    virtual void triggerExit(Collider& /*other*/) {}

    // Solid contacts of bodies
    virtual void contactBegin(const Collision& /*contact*/) {}
    virtual void contactStay(const Collision& /*contact*/) {}
    virtual void contactEnd(const Collision& /*contact*/) {}

    // The character mover on this object touched something during a move.
    virtual void moverHit(const MoverHit& /*hit*/) {}

    // Repeating timed call: first after firstDelay, then every period (scaled seconds; a period
    // of 0 or less calls once). Runs for the life of the behaviour.
    void repeat(float firstDelay, float period, std::function<void()> action);
    void cancelRepeats();

    // Host messages addressed to this object by handler name (see MessageQueue).
    void onMessage(std::string handler, std::function<void(const std::string&)> action);
    bool receive(std::string_view handler, const std::string& text);  // false: no such handler

    bool hasCreated() const { return created_; }
    bool hasStarted() const { return started_; }

private:
    friend class World;
    friend class SceneObject;
    bool created_ = false;
    bool started_ = false;
    std::vector<std::pair<std::string, std::function<void(const std::string&)>>> handlers_;
};

}  // namespace eb
