/*
 * Writes the callbacks of several behaviours into one list owned by the test, so their order
 * across objects can be compared, and counts a single Probe's entries by its label.
 */
#pragma once
// A behaviour that writes each callback it gets into a shared list, as "name:callback".

#include <string>
#include <vector>

#include "engine/core/World.h"

namespace eb::test {

class Probe : public Behaviour {
public:
    Probe(std::vector<std::string>& events, std::string label) : events_(events), label_(std::move(label)) {}
    void created() override { record("created"); }
    void sceneStart() override { record("start"); }
    void frame() override { record("frame"); }
    void physicsStep() override { record("physics"); }

    int frames() const { return count("frame"); }
    int count(const std::string& callback) const {
        int n = 0;
        for (const auto& e : events_)
            if (e == label_ + ":" + callback) ++n;
        return n;
    }

private:
    void record(const char* callback) { events_.push_back(label_ + ":" + callback); }
    // Not owned: the list has to outlive each callback and count made through this Probe.
    std::vector<std::string>& events_;
    std::string label_;
};

}  // namespace eb::test
