#pragma once
// The frame's input. The platform layer (SDL on desktop and phones) or a test feeds raw events;
// once per frame the world takes a snapshot that behaviours read.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/input/Touch.h"

namespace eb {

// Everything behaviours can read of one frame's input: what a recording keeps and a replay gives.
struct InputFrame {
    std::vector<Touch> touches;
    bool backKeyDown = false;
    glm::vec3 acceleration{0, 0, -1};
    glm::vec2 lookDeflection{0, 0};
};

class Input {
public:
    // Quick taps: a press within this time and distance of the last release counts one more.
    static constexpr double kMultiTapSeconds = 0.3;
    static constexpr float kMultiTapPixels = 60.0f;

    // This frame (what behaviours read)
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    bool backKeyDown() const { return backKeyDown_; }      // went down this frame
    glm::vec3 acceleration() const { return acceleration_; }  // in g, device axes
    // The look sticks' deflection from keys or a game controller, in [-1, 1] per axis.
    glm::vec2 lookDeflection() const { return lookDeflection_; }
    InputFrame frame() const { return {touches_, backKeyDown_, acceleration_, lookDeflection_}; }

    // Feeding (platform layer, tests); takes effect at the next snapshot.
    // tapCount 0 lets the input count quick taps itself.
    void press(int fingerId, glm::vec2 position, int tapCount = 0);
    void moveTo(int fingerId, glm::vec2 position);
    void release(int fingerId);
    void cancel(int fingerId);
    void releaseAll();
    void cancelAll();  // the app went away: every finger held ends as cancelled, tapping nothing
    bool isHeld(int fingerId) const;
    void pressBackKey() { backKeyQueued_ = true; }
    void setAcceleration(glm::vec3 acceleration) { acceleration_ = acceleration; }
    void setLookDeflection(glm::vec2 deflection) { lookQueued_ = deflection; }

    // Engine use: build this frame's touches from what was fed since the last snapshot.
    void snapshot(double unscaledTime);
    // Engine use (a replay): this frame reads as the given one, whatever was fed.
    void replaceFrame(const InputFrame& frame);
    // Engine use (a replay): each snapshot reads the frame this gives instead of what was fed;
    // once it gives null the fed input shows again. An empty function ends the replay.
    void setReplaySource(std::function<const InputFrame*()> next) { replaySource_ = std::move(next); }

private:
    struct Finger {
        int id;
        glm::vec2 position;
        glm::vec2 lastPosition;
        int tapCount;
        bool began;    // pressed since the last snapshot
        bool ending;   // released or cancelled since the last snapshot
        bool cancelled;
        bool endReported;  // the snapshot has shown it ended; it goes at the next
    };
    struct LastTap {
        double time;
        glm::vec2 position;
        int count;
    };
    Finger* finger(int id);

    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
    LastTap lastTap_{-1e9, {0, 0}, 0};
    double now_ = 0;
    bool backKeyQueued_ = false;
    bool backKeyDown_ = false;
    glm::vec3 acceleration_{0, 0, -1};  // lying flat, screen up
    glm::vec2 lookQueued_{0, 0};
    glm::vec2 lookDeflection_{0, 0};
    std::function<const InputFrame*()> replaySource_;
};

}  // namespace eb
