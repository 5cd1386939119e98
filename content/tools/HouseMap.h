#pragma once
// The unfolded map of the level, drawn from the level's own scene file: the ground storey seen
// from above, north up, on old paper. Walls, floors, stairs and furniture are found by the
// templates they are made from, doors by theirs (locked doors in red, the way in and out
// marked), the cellar faintly beneath, and the rooms by the names the plan gives them. Change
// the house and the map follows at the next build.

#include "content/tools/Canvas.h"
#include "engine/scene/SceneFile.h"

namespace tools {

struct MapArea {
    float minX = -5, maxX = 29;   // world x shown, left to right
    float minZ = -21, maxZ = 13;  // world z shown, bottom to top
    int pixels = 512;             // square picture side
    glm::vec2 toPixel(float x, float z) const;
};

// What lies on the ground storey (below this height) is drawn; what lies above is not.
constexpr float kUpperStoreyHeight = 2.5f;

Canvas drawHouseMap(const eb::SceneFile& level, const MapArea& area = {});

}  // namespace tools
