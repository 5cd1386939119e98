#pragma once
// The world: every scene object, the frame loop and the services behaviours use.
//
// One frame (World::step):
//   host messages → input snapshot (input systems) → created / scene start for new behaviours →
//   input phase of behaviours (readInput: the on-screen controls read this frame's touches) →
//   physics steps (behaviours, then the physics system) → frame callbacks → timed calls →
//   after-frame systems → render → GUI pass → present → deferred destroys → pending scene load
//
// Input is read in full before any behaviour's frame() runs, so the order of the objects in a
// scene file never changes what the player feels: a pad pressed in a frame moves him in it.
//
// Systems run each hook in their fixed phase order (SystemPhase in WorldSystem.h): input,
// physics, animation, navigation, video, audio, host, render, then any other; never in the
// order they happened to be first used.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/MessageQueue.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/Screen.h"
#include "engine/core/WorldSystem.h"

namespace eb {

class ImmediateGui;  // engine/gui/ImmediateGui.h
class Input;         // engine/input/Input.h

class World {
    // Held here, before the services, so that `input` below refers to a made object.
    std::unique_ptr<Input> ownedInput_;

public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Services
    Time time;
    Log log;
    Random random;
    Input& input;  // this frame's touches, keys and tilt (include engine/input/Input.h to use it)
    Screen screen;
    Scenes scenes{*this};
    MessageQueue messages;

    // Objects
    SceneObject& create(std::string name, SceneObject* parent = nullptr);
    void destroy(SceneObject& object);   // with its children, at the end of the frame
    void destroy(Component& component);  // at the end of the frame
    // At once: for scene unloads and tests. Refused (the process stops with a message) while
    // the world runs behaviours or systems, whose walk it would break; use destroy() there.
    void destroyNow(SceneObject& object);
    std::size_t objectCount() const { return objects_.size(); }
    std::uint64_t objectsMade() const { return objectsMade_; }  // ever, in this world: grows with each create()
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }

    // Finding. Hidden objects are not found.
    SceneObject* find(std::string_view name) const;
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    template <class T>
    std::vector<T*> findAll() const;  // active and enabled components of type T
    template <class T>
    T* findFirst() const;

    // The frame
    void step();                 // one frame
    void step(int frames) {
        for (int i = 0; i < frames; ++i) step();
    }

    // Subsystems: made on first use, kept for the world's life.
    template <class S>
    S& system();
    template <class S>
    S* findSystem() const;

    // The immediate-mode GUI used by the GUI pass.
    ImmediateGui& gui() { return *gui_; }  // include engine/gui/ImmediateGui.h to use it
    void setGui(std::unique_ptr<ImmediateGui> gui);
    // The behaviour whose guiPass() runs now, for the GUI's error lines; null outside the pass.
    const Behaviour* guiCaller() const { return guiCaller_; }

    // Engine use
    void componentAdded(Component& component);
    void addRepeat(Behaviour& owner, float firstDelay, float period, std::function<void()> action);
    void cancelRepeats(const Behaviour& owner);
    void unloadScene();          // destroy every object that does not survive loads
    void sceneBuilt();           // a scene was just built: systems, then created()
    void runCreated();           // created() for every pending behaviour that can run it
    bool busy() const { return busy_ > 0; }  // behaviours or systems are being run
    [[noreturn]] void refuseWhileBusy(const std::string& what);
    // Engine use: the transforms whose own pose or parent changed since the physics last took
    // them, each once (parents stand for what hangs below them). Kept only once the physics
    // asks for them, so a world without it records nothing; destroyed ones leave the list.
    void recordMoves() { recordMoves_ = true; }
    bool recordsMoves() const { return recordMoves_; }
    std::vector<Transform*>& movedTransforms() { return moved_; }

    static constexpr int kMaxRepeatCallsPerFrame = 1000;  // per repeating call

private:
    struct Repeat {
        Handle<Behaviour> owner;
        const Behaviour* ownerKey;
        double next;
        float period;
        std::function<void()> action;
        bool capped;  // the too-many-calls error was logged
    };
    struct BusyScope {
        explicit BusyScope(World& w) : world(w) { ++world.busy_; }
        ~BusyScope() { --world.busy_; }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;
        World& world;
    };
    void runFrame();
    template <class F>
    void forEachLiveBehaviour(F&& f);
    template <class F>
    void forEachSystem(F&& f);
    void addSystem(std::type_index type, std::unique_ptr<WorldSystem> system);  // in its phase's place
    void advanceTime();
    void deliverMessages();
    void runStarts();
    void runPhysics();
    void runRepeats();
    void runGuiPass();
    void applyDestroys();

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Behaviour*> behaviours_;      // every live behaviour, in creation order
    std::vector<Behaviour*> pending_;         // waiting for created() or sceneStart()
    std::vector<SceneObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    std::vector<Repeat> repeats_;
    std::vector<std::pair<std::type_index, std::unique_ptr<WorldSystem>>> systems_;
    std::unique_ptr<ImmediateGui> gui_;
    const Behaviour* guiCaller_ = nullptr;
    int busy_ = 0;
    bool recordMoves_ = false;
    std::vector<Transform*> moved_;
    double physicsLag_ = 0;
    long long lastStepNanos_ = -1;
    std::uint64_t objectsMade_ = 0;
};

template <class T>
std::vector<T*> World::findAll() const {
    std::vector<T*> found;
    for (const auto& object : objects_) {
        if (!object->activeInHierarchy()) continue;
        for (const auto& c : object->components()) {
            if (!Component::mayBe<T>(*c)) continue;
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->enabled() && !c->destroyRequested()) found.push_back(t);
        }
    }
    return found;
}

template <class T>
T* World::findFirst() const {
    for (const auto& object : objects_) {
        if (!object->activeInHierarchy()) continue;
        for (const auto& c : object->components()) {
            if (!Component::mayBe<T>(*c)) continue;
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->enabled() && !c->destroyRequested()) return t;
        }
    }
    return nullptr;
}

template <class S>
S& World::system() {
    if (S* existing = findSystem<S>()) return *existing;
    auto made = std::make_unique<S>(*this);
    S& ref = *made;
    addSystem(std::type_index(typeid(S)), std::move(made));
    return ref;
}

template <class S>
S* World::findSystem() const {
    for (const auto& [type, system] : systems_)
        if (type == std::type_index(typeid(S))) return static_cast<S*>(system.get());
    return nullptr;
}

}  // namespace eb
