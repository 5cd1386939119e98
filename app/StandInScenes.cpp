#include "app/StandInScenes.h"

#include <string>

#include "engine/core/World.h"
#include "app/DemoRoom.h"
#include "game/GameInfo.h"

namespace app {
namespace {

// Turns its object at a steady rate; stands in for the game's behaviours.
class Turner : public eb::Behaviour {
public:
    float degreesPerSecond = 45;
    void frame() override { transform().rotate(eb::kUp, degreesPerSecond * world().time.deltaTime); }
};

class BootStandIn : public eb::Behaviour {
public:
    void sceneStart() override { world().log.info("boot scene started"); }
};

void buildBoot(eb::World& world) {
    world.create("Boot").add<BootStandIn>();
    DemoRoom::build(world);  // something to look at in the window
    for (int i = 0; i < 16; ++i) {
        auto& o = world.create("Turner " + std::to_string(i));
        o.transform.setPosition({static_cast<float>(i), 0, 0});
        o.add<Turner>().degreesPerSecond = 10.0f * static_cast<float>(i + 1);
    }
}

}  // namespace

void registerStandInScenes(eb::World& world) {
    if (!world.scenes.has(game::kBootScene)) world.scenes.add(game::kBootScene, buildBoot);
    DemoRoom::registerScene(world);
}

}  // namespace app
