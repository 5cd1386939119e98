// The unfolded map on the real level shows where the player is: the marker stands on the page
// of his storey (ground, upper, cellar, left to right), at his place, pointing where he faces,
// and goes when the map is folded.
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

TEST_F(MapMarkerOnTheLevelTest, TheMapOpensOnThePlayersStoreyAPageAtATimeAndATapTurnsIt) {
    any("MapButton").setActive(true);
    eb::SceneObject& player = find("Player");
    player.transform.setPosition({12, 3.25f, -4});  // upstairs
    t.step();
    pressTheMapButton();
    t.step();
    auto* view = any("MapView").get<eb::GuiTexture>();
    ASSERT_NE(view, nullptr);
    const glm::vec2 screen{static_cast<float>(t.world.screen.width), static_cast<float>(t.world.screen.height)};
    auto page = [&](int k) {
        const eb::Rect r = view->screenRect();
        return eb::Rect{r.x + r.width * static_cast<float>(k) / 3, r.y, r.width / 3, r.height};
    };
    const eb::Rect upper = page(1);
    EXPECT_NEAR(upper.center().x, screen.x / 2, 1) << "the upper storey's page in the middle";
    EXPECT_NEAR(upper.height, 0.96f * screen.y, 1) << "nearly the screen's height";
    EXPECT_NEAR(upper.width, upper.height, 1) << "square";
    // A tap on the page beside, at the screen's left, turns to the ground storey's.
    t.tap(1, {page(0).x + page(0).width - 10, screen.y / 2});
    t.step();
    EXPECT_NEAR(page(0).center().x, screen.x / 2, 1);
    auto* marker = find("MapMarker").get<eb::GuiTexture>();
    const glm::vec2 at = marker->screenRect().center();
    EXPECT_GT(at.x, page(1).x) << "the marker stays where the player is, on the upper storey's page";
    EXPECT_LT(at.x, page(1).x + page(1).width);
    // Folded and opened again: back on the player's storey.
    pressTheMapButton();
    t.step();
    pressTheMapButton();
    t.step();
    EXPECT_NEAR(page(1).center().x, screen.x / 2, 1);
}

}  // namespace
}  // namespace game
