#pragma once
// Frame and physics time. Every game rate is per second of scaled time (deltaTime).

namespace eb {

struct Time {
    // This frame (read by behaviours)
    float deltaTime = 0;           // scaled; the fixed step while physics callbacks run
    float unscaledDeltaTime = 0;
    double time = 0;               // scaled seconds since the world began
    double unscaledTime = 0;
    long frameCount = 0;

    // Settings
    float timeScale = 1;           // 0 stops scaled time and physics; frames still run
    float fixedDeltaTime = 0.02f;  // one physics step, in scaled seconds
    float fixedFrameTime = 0;      // > 0: every frame lasts exactly this long (tests, headless)
    float maxDeltaTime = 0.1f;     // a longer real frame (a stall, a breakpoint) counts as this
    int maxPhysicsStepsPerFrame = 10;  // catch-up cap, so a slow frame cannot snowball

    bool inPhysicsStep = false;
};

}  // namespace eb
