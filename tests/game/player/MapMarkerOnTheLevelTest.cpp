// The unfolded map on the real level shows where the player is: the marker stands on the page
// of his storey (ground, upper, cellar, left to right), at his place, pointing where he faces,
// and goes when the map is folded. All three pages are on the screen at once.
#include <string>

#include <gtest/gtest.h>

#include "engine/gui/GuiTexture.h"
#include "tests/game/level/HouseLevelFixture.h"

namespace game {
namespace {

class MapMarkerOnTheLevelTest : public test::HouseLevelTest {
protected:
    // Shown or hidden, by name.
    eb::SceneObject& any(const std::string& name) {
        for (const auto& o : t.world.objects())
            if (o->name == name) return *o;
        ADD_FAILURE() << name;
        return find("Player");
    }
    void pressTheMapButton() {
        auto* button = any("MapButton").get<eb::GuiTexture>();
        ASSERT_NE(button, nullptr);
        t.tap(0, button->screenRect().center());
    }
};

TEST_F(MapMarkerOnTheLevelTest, TheMarkerIsOnTheStoreysPageAtThePlayerPointingHisWay) {
    any("MapButton").setActive(true);  // as taking the map does
    t.step();
    pressTheMapButton();
    eb::SceneObject& map = any("MapView");
    ASSERT_TRUE(map.activeSelf()) << "the map opened";
    auto* marker = find("MapMarker").get<eb::GuiTexture>();
    ASSERT_NE(marker, nullptr);
    const eb::Rect page = map.get<eb::GuiTexture>()->screenRect();

    // The level's corners of a page, as the map tool draws them: x -2..26, z -18..10.
    struct Case { const char* where; glm::vec3 at; float yaw; int page; const char* picture; };
    const Case cases[] = {
        {"in the hall", {6, 0.05f, -4}, 90, 0, "mapMarker2"},
        {"in the upper corridor", {12, 3.25f, -4}, 0, 1, "mapMarker0"},
        {"in the cellar", {10, -2.95f, -14}, 180, 2, "mapMarker4"},
        {"in the kitchen, facing north-west", {4, 0.05f, 3}, 315, 0, "mapMarker7"},
    };
    eb::SceneObject& player = find("Player");
    for (const Case& c : cases) {
        player.transform.setPosition(c.at);
        player.transform.setEulerAngles({0, c.yaw, 0});
        t.step(2);
        EXPECT_TRUE(marker->enabled()) << c.where;
        const glm::vec2 centre = marker->screenRect().center();
        const float u = (c.at.x + 2) / 28, v = (c.at.z + 18) / 28;
        EXPECT_NEAR(centre.x, page.x + (static_cast<float>(c.page) + u) / 3 * page.width, 2) << c.where;
        EXPECT_NEAR(centre.y, page.y + v * page.height, 2) << c.where;
        EXPECT_EQ(marker->texture, c.picture) << c.where;
    }

    pressTheMapButton();
    t.step();
    EXPECT_FALSE(map.activeSelf());
    EXPECT_FALSE(marker->enabled()) << "folded away with the map";
}

// Every page whole on the screen, square and side by side, clear of the button that folds the
// map; at the spawn in the yard, west of the pages' area, the marker stands at the ground
// storey's page's west edge, all of it on the page.
TEST_F(MapMarkerOnTheLevelTest, EveryPageIsWholeOnTheScreenAndTheYardsMarkerStaysOnItsPage) {
    any("MapButton").setActive(true);
    t.step();
    pressTheMapButton();
    t.step();
    auto* view = any("MapView").get<eb::GuiTexture>();
    ASSERT_NE(view, nullptr);
    const eb::Rect r = view->screenRect();
    const eb::Rect button = any("MapButton").get<eb::GuiTexture>()->screenRect();
    const float h = static_cast<float>(t.world.screen.height);
    EXPECT_NEAR(r.width, 3 * r.height, 1) << "three square pages";
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.y + r.height, h);
    EXPECT_LE(r.x + r.width, button.x) << "clear of the button";
    EXPECT_GT(r.height, 0.4f * h) << "as large as the width lets it be";

    auto* marker = find("MapMarker").get<eb::GuiTexture>();
    const eb::Rect ground{r.x, r.y, r.width / 3, r.height};
    const eb::Rect m = marker->screenRect();
    const glm::vec3 spawn = find("Player").transform.position();
    ASSERT_LT(spawn.x, -2) << "the spawn is west of the pages' area";
    EXPECT_NEAR(m.x, ground.x, 1) << "at the page's west edge";
    EXPECT_GE(m.y, ground.y);
    EXPECT_LE(m.y + m.height, ground.y + ground.height);
    EXPECT_NEAR(m.center().y, ground.y + (spawn.z + 18) / 28 * ground.height, 2) << "level with him";
}

}  // namespace
}  // namespace game
