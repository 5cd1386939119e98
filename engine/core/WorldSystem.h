#pragma once
// An engine subsystem that takes part in the frame (physics, navigation, animation, audio,
// rendering). A world makes each one on first use, with World::system<S>().

namespace eb {

class World;

// Where a system runs among the others in each frame hook: in this order whatever order they
// were first used in (ties in the order they were made). Animation comes before navigation,
// so a door swung this frame carves this frame; audio after both and after the behaviours,
// so the listener hears from where the camera is now. Input is the snapshot as it was fed (what
// a recording keeps); InputHold lets a screen that holds the input take it from the rest;
// Controls are the on-screen controls that read what is left.
enum class SystemPhase { Input, InputHold, Controls, Physics, Animation, Navigation, Video, Audio, Host, Render, Other };

class WorldSystem {
public:
    explicit WorldSystem(World& world) : world_(world) {}
    virtual ~WorldSystem() = default;
    WorldSystem(const WorldSystem&) = delete;
    WorldSystem& operator=(const WorldSystem&) = delete;

    virtual SystemPhase phase() const { return SystemPhase::Other; }

    // Frame hooks, in the order World::step() calls them.
    virtual void afterInput() {}                 // the frame's input snapshot is ready
    virtual void physicsStep(float /*dt*/) {}    // after the behaviours' physics step
    virtual void afterFrame(float /*dt*/) {}     // after frame callbacks and timed calls
    virtual void render() {}                     // draw the 3D view
    virtual void present() {}                    // after the GUI pass

    // Scene hooks
    virtual void sceneUnloading() {}             // before a scene's objects are destroyed
    virtual void sceneLoaded() {}                // after a scene is built, before its first frame

protected:
    World& world_;
};

}  // namespace eb
