#pragma once
// The baked navigation mesh's rule, checked by the fuzzer: any bytes are loaded whole or refused
// with a reason, and a loaded mesh answers queries, carves and walks an agent without a fault.
// The level is two rooms joined by a doorway, with a carving door stop in it and an agent.
//
// The first input byte chooses how the rest is read: even, as a file whose checksum is made
// right again first (so the fuzzer reaches the checks behind it, as a hand-made file would);
// odd, as the file it is.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavBakeFile.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/navigation/Navigation.h"
#include "engine/scene/EngineComponents.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneLoader.h"

namespace navbakecheck {

inline constexpr const char* kLevel = R"({"objects": [
  {"name": "RoomA", "position": [0, -0.1, 0], "scale": [10, 0.2, 10], "components": [{"type": "Collider"}]},
  {"name": "RoomB", "position": [0, -0.1, 12], "scale": [10, 0.2, 10], "components": [{"type": "Collider"}]},
  {"name": "Doorway", "position": [0, -0.1, 6], "scale": [1.6, 0.2, 2], "components": [{"type": "Collider"}]},
  {"name": "Stair", "position": [3, 0.3, 0], "scale": [2, 0.6, 2], "components": [{"type": "Collider"}]},
  {"name": "DoorStop", "position": [0, 1, 6], "components": [{"type": "NavObstacle", "size": [1.6, 2, 0.2]}]},
  {"name": "Walker", "position": [-3, 0, 0], "components": [{"type": "NavAgent", "speed": 3.5}]}
]})";

struct Level {
    eb::World world;
    eb::Navigation& nav = world.system<eb::Navigation>();
    eb::NavObstacle* stop = nullptr;
    eb::NavAgent* walker = nullptr;
    std::uint64_t hash = 0;
    std::vector<std::uint8_t> bake;  // the level's own, as the build writes it

    Level() {
        eb::registerEngineComponents();
        eb::SceneLoader::build(world, eb::SceneFile::parse(kLevel, "fuzz-level.json", "/nonexistent"));
        stop = world.find("DoorStop")->get<eb::NavObstacle>();
        walker = world.find("Walker")->get<eb::NavAgent>();
        nav.build(true);
        bake = nav.saveBaked();
        hash = nav.geometryHash();
    }
};

inline Level& level() {
    static Level l;
    return l;
}

// The seed: the level's bake, to be read with its checksum made right.
inline std::vector<std::uint8_t> seed() {
    std::vector<std::uint8_t> out{0};
    out.insert(out.end(), level().bake.begin(), level().bake.end());
    return out;
}

// Empty when the rule held; otherwise what broke it.
inline std::string check(std::span<const std::uint8_t> input) {
    Level& l = level();
    if (input.empty()) return {};
    std::vector<std::uint8_t> file(input.begin() + 1, input.end());
    if ((input[0] & 1) == 0 && file.size() >= eb::navbake::kHeaderSize)
        file = eb::navbake::seal(l.hash, std::span(file).subspan(eb::navbake::kHeaderSize));
    std::string why;
    const eb::Navigation::BakedLoad how = l.nav.loadBaked(file, &why);
    if ((how == eb::Navigation::BakedLoad::Loaded) == !why.empty()) return "loaded " + std::to_string(how == eb::Navigation::BakedLoad::Loaded) + " with reason '" + why + "'";
    if (how != eb::Navigation::BakedLoad::Loaded) return {};
    // The loaded mesh at work: queries, a carve and its removal, an agent walking through.
    l.nav.findPath({-3, 0, 0}, {0, 0, 12});
    l.nav.findPath({3, 0.6f, 0}, {2, 0, 14});
    l.nav.isOnMesh({0, 0, 6});
    l.nav.nearestPoint({20, 5, 20}, 30);
    l.walker->warp({-3, 0, 0});
    l.walker->setDestination({0, 0, 12});
    for (int frame = 0; frame < 6; ++frame) {
        l.stop->carving = frame >= 1 && frame < 4;
        l.nav.afterFrame(1.0f / 10);
    }
    return {};
}

}  // namespace navbakecheck
