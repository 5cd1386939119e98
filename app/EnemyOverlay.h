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

// Its time at the start of a frame's work (after the input snapshot) is the cost's start. The
// cost is shown from the first measured frame: a short run (a ten-frame screenshot) has a figure
// too, the mean of the frames so far, until a full set of 30 gives the steady one.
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

    void afterFrame(float dt) override;  // the game's part of the cost ends here; then the lines
    void present() override;             // the whole cost, with the drawing, measured to here
    void fillWindow();                   // the "Enemies" window's contents

    // Means over the last frames (0 before the first measured frame), in microseconds.
    double costMicros() const { return shown_.cost; }      // the frame's whole work
    double updateMicros() const { return shown_.update; }  // of it, the behaviours and systems
    double worstMicros() const { return shown_.worst; }

    static constexpr int kSamples = 30;  // a steady figure, updated twice a second

private:
    void drawChasers();
    void drawEyes();
    void drawVelmora();

    struct Figures {
        double cost = 0, update = 0, worst = 0;
        int frames = 0;  // how many the means are of
    };
    Figures shown_;
    Figures sum_;  // of the frames since the last steady figure (worst: their worst)
    int samples_ = 0;
    bool steady_ = false;        // a full set has been measured
    long long updateEnd_ = 0;    // this frame's, 0 until afterFrame
};

// Makes the overlay and its window (a DebugWindows id).
int addEnemyOverlay(eb::World& world);

}  // namespace app
