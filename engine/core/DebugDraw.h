#pragma once
// Debug lines with a colour and a lifetime, callable from anywhere in game or engine code, drawn
// over the scene by the renderer (in the window and in screenshots) as seen by the main camera:
//
//   auto& debug = world().system<eb::DebugDraw>();
//   debug.line({1, 0, 0, 1}, eyes, target, 0.5f);      // red for half a second
//   debug.ray({0, 1, 0, 1}, eyes, transform().forward() * 10.0f);
//   debug.path({1, 1, 0, 1}, corners, 1.0f);
//
// Off by default; while off every call returns at once and keeps nothing. A lifetime counts in
// unscaled seconds, so lines also fade while the game stands paused; 0 draws for one frame.

#include <cstddef>
#include <span>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/WorldSystem.h"

namespace eb {

class DebugDraw : public WorldSystem {
public:
    using WorldSystem::WorldSystem;

    static constexpr std::size_t kMaxLines = 100000;  // more are dropped, with one warning

    // The switch
    void setEnabled(bool on);  // off also forgets every line
    bool enabled() const { return enabled_; }

    // Drawing, in world space
    void line(glm::vec4 color, glm::vec3 start, glm::vec3 end, float lifetime = 0) {
        if (enabled_) add(color, start, end, lifetime);
    }
    void ray(glm::vec4 color, glm::vec3 origin, glm::vec3 direction, float lifetime = 0) {  // length = direction's
        if (enabled_) add(color, origin, origin + direction, lifetime);
    }
    void path(glm::vec4 color, std::span<const glm::vec3> points, float lifetime = 0) {  // a line per leg
        if (enabled_)
            for (std::size_t i = 1; i < points.size(); ++i) add(color, points[i - 1], points[i], lifetime);
    }
    void clear() { lines_.clear(); }

    // Reading (the renderer, tests)
    struct Line {
        glm::vec3 start, end;
        glm::vec4 color;
        double until;  // unscaled time after which it goes
    };
    const std::vector<Line>& lines() const { return lines_; }

    // Frame hooks: lines whose time is up go before the frame is drawn; a scene's lines go with it.
    void afterFrame(float dt) override;
    void sceneUnloading() override { clear(); }

private:
    void add(glm::vec4 color, glm::vec3 start, glm::vec3 end, float lifetime);

    std::vector<Line> lines_;
    bool enabled_ = false;
    bool warnedFull_ = false;
};

}  // namespace eb
