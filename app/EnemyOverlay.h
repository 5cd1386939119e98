#pragma once
// The debug overlay of the enemies, shown with the debug lines (F3 or --debug-draw): each
// frame the mother's and the baby's sight and door rays, their eyes' rays and their paths,
// Velmora's three range rings and sight lines, drawn as debug lines; and a window "Enemies"
// with each one's state and the frame's cost.
//
// Colours: red what sees the player, yellow a sight ray, cyan a door ray, magenta an eye,
// white a path; Velmora's rings green (near), yellow (middle), red (far) and her lines green
// while she sees him.

#include <glm/vec3.hpp>

#include "engine/core/WorldSystem.h"

namespace app {

// Its time at the start of a frame's work (after the input snapshot) is the cost's start.
class FrameCostStart : public eb::WorldSystem {
public:
    using eb::WorldSystem::WorldSystem;
    eb::SystemPhase phase() const override { return eb::SystemPhase::Input; }
    void afterInput() override;
    long long startNanos() const { return start_; }

private:
    long long start_ = 0;
};

class EnemyOverlay : public eb::WorldSystem {
public:
    using eb::WorldSystem::WorldSystem;

    void afterFrame(float dt) override;  // the lines, while debug lines are on
    void present() override;             // the frame's cost, measured to here
    void fillWindow();                   // the "Enemies" window's contents

    double costMicros() const { return costMicros_; }  // mean of the last frames' work

private:
    void drawChasers();
    void drawEyes();
    void drawVelmora();

    double costMicros_ = 0;
    double worstMicros_ = 0;
    double sum_ = 0, worst_ = 0;
    int samples_ = 0;
};

// Makes the overlay and its window (a DebugWindows id).
int addEnemyOverlay(eb::World& world);

}  // namespace app
