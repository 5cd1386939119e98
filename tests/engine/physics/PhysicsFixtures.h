#pragma once
// Small scenes for the physics tests: a world stepping one physics step per frame, boxes and
// shapes placed in a line, and a behaviour that writes down every physics callback it gets.

#include <string>
#include <utility>
#include <vector>

#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MoverHit.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/testing/TestWorld.h"

namespace eb::testing {

// One physics step per frame, so "per step" and "per frame" are the same in the checks.
struct PhysicsTest {
    TestWorld t;
    World& world = t.world;
    PhysicsWorld& physics = t.world.system<PhysicsWorld>();

    PhysicsTest() { world.time.fixedDeltaTime = world.time.fixedFrameTime; }
    float dt() const { return world.time.fixedDeltaTime; }

    SceneObject& object(std::string name, glm::vec3 position) {
        SceneObject& o = world.create(std::move(name));
        o.transform.setPosition(position);
        return o;
    }
    Collider& box(std::string name, glm::vec3 position, glm::vec3 size) {
        return object(std::move(name), position).add<Collider>().makeBox(size);
    }
    Collider& floor(float top = 0, std::string name = "Floor") {
        return box(std::move(name), {0, top - 0.5f, 0}, {40, 1, 40});
    }
};

class Recorder : public Behaviour {
public:
    std::vector<std::string> events;  // "enter Wall", "stay Wall", "begin Floor", ...
    std::vector<Collision> contacts;
    std::vector<MoverHit> hits;
    std::vector<std::string> hitNames;

    void triggerEnter(Collider& other) override { events.push_back("enter " + other.object().name); }
    void triggerStay(Collider& other) override { events.push_back("stay " + other.object().name); }
    void triggerExit(Collider& other) override { events.push_back("exit " + other.object().name); }
    void contactBegin(const Collision& c) override { note("begin", c); }
    void contactStay(const Collision& c) override { note("stay", c); }
    void contactEnd(const Collision& c) override { note("end", c); }
    void moverHit(const MoverHit& hit) override {
        hits.push_back(hit);
        hitNames.push_back(hit.object->name);
    }

    // The events with runs of "stay" folded into one, for checks of order.
    std::vector<std::string> folded() const {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (out.empty() || out.back() != e || e.rfind("stay", 0) != 0) out.push_back(e);
        return out;
    }
    int count(const std::string& event) const {
        int n = 0;
        for (const auto& e : events) n += e == event;
        return n;
    }

private:
    void note(const char* what, const Collision& c) {
        events.push_back(std::string(what) + " " + c.object->name);
        contacts.push_back(c);
    }
};

}  // namespace eb::testing
