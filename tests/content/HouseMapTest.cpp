/*
 * Draws the house map from small written plans and from the level's own scene file, then reads
 * single pixels of the canvas at places given in world x and z. Where a plan is written here, two
 * drawings that differ in one object are compared, so what the paper itself carries cancels out
 * and that object's ink is left. MapArea turns a place and a storey into a pixel, the storeys'
 * pages lying side by side on one canvas. The level tests open the scene by a relative path, so
 * they need the folder that holds content as the working directory.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/tools/HouseMap.h"

namespace tools {
namespace {

// How dark a pixel of the map is: 0 white paper, 1 black ink.
float ink(const Canvas& map, const MapArea& area, float x, float z, Storey page = Storey::Ground) {
    const glm::vec2 p = area.toPixel(x, z, page);
    // One pixel is read, its fractions cut off, so a point can fall between the strokes of a
    // letter. The name tests therefore sweep many points and keep the darkest.
    const Colour c = map.at(static_cast<int>(p.x), static_cast<int>(p.y));
    // Colour counts as ink too: a pure red pixel gives 1 - 1/3, about 0.67.
    return 1 - (c.x + c.y + c.z) / 3;
}

// Takes the object records alone, separated by commas and without the outer brackets; an empty
// string gives a valid plan with no objects.
eb::SceneFile plan(const std::string& objects) {
    return eb::SceneFile::parse(R"({"include": ["templates/level.json"], "objects": [)" + objects + "]}", "plan.json",
                                "content/scenes");
}

TEST(HouseMapTest, DrawsWhatThePlanHasWhereItHasIt) {
    const MapArea area;
    const eb::SceneFile empty = plan("");
    // The centre in plan is (12, 0) and the thin side, 0.2, runs along z, so (12, 3) is well clear
    // of the wall.
    const eb::SceneFile walled = plan(R"({"name": "W", "template": "PaperWall", "position": [12, 1.5, 0], "scale": [10, 3, 0.2]})");
    ASSERT_TRUE(empty.ok() && walled.ok());
    const Canvas before = drawHouseMap(empty, area), after = drawHouseMap(walled, area);
    EXPECT_GT(ink(after, area, 12, 0) - ink(before, area, 12, 0), 0.4f) << "the wall is inked";
    EXPECT_NEAR(ink(after, area, 12, 3), ink(before, area, 12, 3), 0.01f) << "beside it the paper stays";
    // A room's name is written where the room is.
    const eb::SceneFile named = plan(R"({"name": "HALL", "template": "Room", "position": [12, 0, 3]})");
    const Canvas written = drawHouseMap(named, area);
    float most = 0;
    // Sweeps 1.5 to either side of the room's position in steps of 0.05, along the line the name
    // is expected on.
    for (float dx = -1.5f; dx <= 1.5f; dx += 0.05f) most = std::max(most, ink(written, area, 12 + dx, 3) - ink(before, area, 12 + dx, 3));
    EXPECT_GT(most, 0.3f) << "letters at the room";
    // Each storey on its own page: a wall upstairs or in the cellar is inked on that page, at the
    // same place, and on no other.
    struct Case { const char* where; float height; Storey page; };
    for (const Case c : {Case{"upstairs", 4.7f, Storey::Upper}, Case{"in the cellar", -1.6f, Storey::Cellar}}) {
        // Only the height differs from the ground floor wall above, so the page has to follow from
        // y alone.
        const eb::SceneFile one = plan(R"({"name": "W", "template": "PaperWall", "position": [12, )" + std::to_string(c.height) +
                                       R"(, 0], "scale": [10, 3, 0.2]})");
        ASSERT_TRUE(one.ok());
        const Canvas drawn = drawHouseMap(one, area);
        for (const Storey page : {Storey::Ground, Storey::Upper, Storey::Cellar}) {
            const float more = ink(drawn, area, 12, 0, page) - ink(before, area, 12, 0, page);
            if (page == c.page) EXPECT_GT(more, 0.4f) << c.where;
            else EXPECT_NEAR(more, 0, 0.01f) << c.where << " is not on page " << static_cast<int>(page);
        }
    }
}

// The room's position, (12, 2.4), is the very middle of the flight, which runs from z 0 to 4.8. A
// name simply centred on its room would land on the steps.
TEST(HouseMapTest, ARoomsNameIsWrittenBesideTheStairsNotOverThem) {
    const MapArea area;
    const char* stairs = R"({"name": "Up", "template": "Stairs", "position": [12, 0, 0]})";  // 2 wide, 4.8 long, northwards
    const eb::SceneFile alone = plan(stairs), named = plan(std::string(stairs) + R"(, {"name": "STUDY", "template": "Room", "position": [12, 0, 2.4]})");
    ASSERT_TRUE(alone.ok() && named.ok());
    const Canvas without = drawHouseMap(alone, area), with = drawHouseMap(named, area);
    float over = 0, beside = 0;
    for (float x = 10; x <= 14; x += 0.05f)
        for (float z = -1; z <= 5.8f; z += 0.05f) {
            // The comparisons are strict, so a sample on the flight's outline counts as beside it.
            const bool onFlight = x > 11 && x < 13 && z > 0 && z < 4.8f;
            float& most = onFlight ? over : beside;
            most = std::max(most, ink(with, area, x, z) - ink(without, area, x, z));
        }
    EXPECT_LT(over, 0.05f) << "no letter on the flight";
    EXPECT_GT(beside, 0.3f) << "the name is near it";
}

// These checks have no empty drawing to subtract, and their coordinates are copied from the level.
// Moving one of these walls or doors in Scene.json means moving its point here.
TEST(HouseMapTest, TheLevelsMapShowsItsWallsDoorsAndWayOut) {
    const eb::SceneFile level = eb::SceneFile::read("content/scenes/Scene.json");
    ASSERT_TRUE(level.ok());
    const MapArea area;
    const Canvas map = drawHouseMap(level, area);
    EXPECT_GT(ink(map, area, 12, 8), 0.6f) << "the north wall";
    EXPECT_GT(ink(map, area, 8, 3), 0.6f) << "between the kitchen and the living room";
    EXPECT_LT(ink(map, area, 12, -4), 0.4f) << "the hall is open floor";
    // The locked storage door is red, the exit green.
    const glm::vec2 locked = area.toPixel(20, -6), exit = area.toPixel(24, -4);
    const Colour l = map.at(static_cast<int>(locked.x), static_cast<int>(locked.y));
    const Colour e = map.at(static_cast<int>(exit.x), static_cast<int>(exit.y));
    // Equal channels, as in black ink, fail both colour checks, so a door drawn like a wall is
    // caught.
    EXPECT_GT(l.x, l.y + 0.2f);
    EXPECT_GT(e.y, e.x);
    // The upper storey's corridor walls and the cellar's walls are on their pages.
    EXPECT_GT(ink(map, area, 8, -2, Storey::Upper), 0.6f) << "the upper corridor's north wall";
    EXPECT_GT(ink(map, area, 10, -16, Storey::Cellar), 0.6f) << "the cellar's south wall";
    EXPECT_LT(ink(map, area, 10, -10, Storey::Cellar), 0.6f) << "the cellar is open floor";
    EXPECT_EQ(map.width(), area.pixels * kStoreys);
}

// The level's rooms' names, each read clear of every wall: no letter on a wall or within two
// pixels of one.
TEST(HouseMapTest, TheLevelsRoomNamesStandClearOfItsWalls) {
    const eb::SceneFile level = eb::SceneFile::read("content/scenes/Scene.json");
    ASSERT_TRUE(level.ok());
    eb::SceneFile unnamed = eb::SceneFile::read("content/scenes/Scene.json");
    // A lambda cannot call itself by name, so it is handed itself as the first argument to walk
    // down through the children.
    const auto dropRooms = [](auto& self, std::vector<eb::ObjectRecord>& objects) -> void {
        // Rooms are told by the text of their origin. If that wording changed, nothing would be
        // dropped, both maps would be alike, and the count of letters below would fail at 0. A
        // dropped room takes its children with it.
        std::erase_if(objects, [](const eb::ObjectRecord& o) { return o.origin.find("template 'Room'") != std::string::npos; });
        for (eb::ObjectRecord& o : objects) self(self, o.children);
    };
    dropRooms(dropRooms, unnamed.objects);
    const MapArea area;
    const Canvas with = drawHouseMap(level, area), without = drawHouseMap(unnamed, area);
    // Asks the map without names, so that a letter's own ink is never taken for a wall. A mean
    // below 0.25 counts, which is ink above 0.75.
    const auto wall = [&](int x, int y) {
        // The search around a letter can step over the canvas's edge; outside there is no wall.
        if (x < 0 || y < 0 || x >= without.width() || y >= without.height()) return false;
        const Colour c = without.at(x, y);
        return (c.x + c.y + c.z) / 3 < 0.25f;
    };
    int letters = 0, onWalls = 0;
    std::string first;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x) {
            const Colour a = with.at(x, y), b = without.at(x, y);
            // A pixel that differs between the two maps belongs to a name. The three channels'
            // differences are summed, and faint ones under 0.1 are passed over.
            if (std::abs(a.x - b.x) + std::abs(a.y - b.y) + std::abs(a.z - b.z) < 0.1f) continue;
            ++letters;
            bool near = false;
            // Looks at the 5 by 5 pixels around the letter's pixel and stops at the first wall.
            for (int dy = -2; dy <= 2 && !near; ++dy)
                for (int dx = -2; dx <= 2 && !near; ++dx) near = wall(x + dx, y + dy);
            // Counts each such pixel once, and keeps the place of the first for the message.
            if (near && onWalls++ == 0) first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    // Without this the test would pass on a map with no names at all.
    EXPECT_GT(letters, 1000) << "the names are written";
    EXPECT_EQ(onWalls, 0) << "letter pixels on or against a wall, the first at " << first;
}

}  // namespace
}  // namespace tools
