#include "engine/video/LiveScene.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/World.h"

namespace eb {

LiveScene::LiveScene(World& host, std::string name) : host_(host), name_(std::move(name)), world_(std::make_unique<World>()) {}
LiveScene::~LiveScene() = default;

std::unique_ptr<LiveScene> LiveScene::build(World& host, const std::string& name, std::string& error) {
    const Scenes::Builder* builder = host.scenes.builder(name);
    if (!builder) {
        error = "there is no such scene";
        return nullptr;
    }
    std::unique_ptr<LiveScene> live(new LiveScene(host, name));
    World& w = live->world();
    std::tie(w.screen.width, w.screen.height) = viewSize(host.screen.width, host.screen.height);
    w.time.fixedFrameTime = 1.0f / 60.0f;
    w.scenes.add(name, *builder);
    w.log.clear();
    w.scenes.loadNow(name);
    // A refused file builds nothing and says why on its own world's log: its first error
    // names the file, the object and the field (the rest count the faults or repeat them).
    if (w.objectCount() == 0) {
        error = "it has no objects";
        for (const LogLine& line : w.log.lines())
            if (line.level == LogLevel::Error) {
                error = line.text;
                break;
            }
        return nullptr;
    }
    live->passOnLog();  // what it said while it was built (a missing picture, say)
    return live;
}

std::pair<int, int> LiveScene::viewSize(int screenWidth, int screenHeight) {
    const int w = std::max(screenWidth, 1), h = std::max(screenHeight, 1);
    const double scale = std::max({1.0, static_cast<double>(kMinWidth) / w, static_cast<double>(kMinHeight) / h});
    return {static_cast<int>(std::lround(w * scale)), static_cast<int>(std::lround(h * scale))};
}

void LiveScene::advanceTo(double seconds, int screenWidth, int screenHeight) {
    World& w = *world_;
    std::tie(w.screen.width, w.screen.height) = viewSize(screenWidth, screenHeight);
    const double dt = seconds - w.time.time;
    if (dt <= 0) return;
    w.time.timeScale = 1;
    w.time.fixedFrameTime = static_cast<float>(dt);
    w.step();
    passOnLog();
}

void LiveScene::passOnLog() {
    // Said where it is shown, and kept from growing over a long play.
    for (const LogLine& line : world_->log.lines())
        if (line.level >= LogLevel::Warning) host_.log.write(line.level, "scene '" + name_ + "' played as a video: " + line.text);
    world_->log.clear();
}

}  // namespace eb
