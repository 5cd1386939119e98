#pragma once
// The unfolded map of the level, drawn from the level's own scene file: one page for each
// storey side by side (the ground storey, the upper storey, the cellar), each seen from above,
// north up, on old paper, with its title. Walls, floors, stairs and furniture are found by the
// templates they are made from, doors by theirs (locked doors in red, the way in and out
// marked), and the rooms by the names the plan gives them, written clear of the stairs. Change the house and the map
// follows at the next build. The game lays the player's marker over it with the same area
// (MapMarker's fields), so the two must agree.

#include "content/tools/Canvas.h"
#include "engine/scene/SceneFile.h"

namespace tools {

enum class Storey { Ground = 0, Upper = 1, Cellar = 2 };
constexpr int kStoreys = 3;

// The game shows one page at a time nearly the screen's height, so on a phone of 400 pixels
// an inch (2400 x 1080) a page of 512 pixels stands at 2 screen pixels a map pixel, and the
// labels (23.5 map pixels) stand 3 mm tall. The area is the house and a narrow margin.
struct MapArea {
    float minX = -2, maxX = 26;   // world x shown on a page, left to right
    float minZ = -18, maxZ = 10;  // world z shown on a page, bottom to top
    int pixels = 512;             // a page's side; the picture is kStoreys pages wide
    glm::vec2 toPixel(float x, float z, Storey storey = Storey::Ground) const;
};

// The storeys by height: below the cellar's line is the cellar, from the upper storey's up is
// the upper storey, between them the ground storey.
constexpr float kUpperStoreyHeight = 2.5f;
constexpr float kCellarHeight = -0.5f;
Storey storeyAt(float height);

// The size of the map's labels in font dots (pixels per dot of the 5 x 7 font).
constexpr float kLabelCell = 3.35f;

Canvas drawHouseMap(const eb::SceneFile& level, const MapArea& area = {});

}  // namespace tools
