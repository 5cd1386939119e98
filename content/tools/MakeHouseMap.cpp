// Draws the unfolded map of the level from its scene file, as the picture "houseMap".
//   make_house_map <Scene.json> <folder>
#include <cstdio>
#include <filesystem>

#include "content/tools/HouseMap.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_house_map <Scene.json> <folder>\n");
        return 2;
    }
    const eb::SceneFile level = eb::SceneFile::read(argv[1]);
    for (const eb::SceneFault& fault : level.faults) std::fprintf(stderr, "%s\n", fault.text().c_str());
    if (!level.ok()) return 1;
    std::error_code error;
    std::filesystem::create_directories(argv[2], error);
    eb::Log log;
    log.setEcho(true);
    return tools::drawHouseMap(level).image().writePng((std::filesystem::path(argv[2]) / "houseMap.png").string(), log) ? 0 : 1;
}
