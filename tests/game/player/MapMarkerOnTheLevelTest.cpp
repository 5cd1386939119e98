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

    // The level's corners of a page, as the map tool draws them: x -5..29, z -21..13.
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
        const float u = (c.at.x + 5) / 34, v = (c.at.z + 21) / 34;
        EXPECT_NEAR(centre.x, page.x + (static_cast<float>(c.page) + u) / 3 * page.width, 2) << c.where;
        EXPECT_NEAR(centre.y, page.y + v * page.height, 2) << c.where;
        EXPECT_EQ(marker->texture, c.picture) << c.where;
    }

    pressTheMapButton();
    t.step();
    EXPECT_FALSE(map.activeSelf());
    EXPECT_FALSE(marker->enabled()) << "folded away with the map";
}

}  // namespace
}  // namespace game
