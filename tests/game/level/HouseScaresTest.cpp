// The house's own reminder, scares, flashlight and map, through the scene file's wiring.
#include "HouseLevelFixture.h"

#include "engine/gui/GuiTexture.h"
#include "game/player/FlashlightButton.h"
#include "game/player/pressMapButton.h"

namespace game {
namespace {

using test::HouseLevelTest;

// Puts the player into areas and presses buttons on the screen, then looks at which objects are
// shown.
class HouseScaresTest : public HouseLevelTest {
protected:
    // The frames after the move let the area notice the player and its behaviour react.
    void standAt(glm::vec3 at) {
        find("Player").transform.setPosition(at);
        t.step(3);
    }
    // Taps the centre of the button's rectangle as it is on the screen now. The button must be
    // active, since find does not return hidden objects; a failed check leaves only this helper,
    // not the calling test.
    void tapButton(const char* name) {
        eb::SceneObject* o = t.world.find(name);
        ASSERT_NE(o, nullptr) << name;
        const eb::Rect r = o->get<eb::GuiTexture>()->screenRect();
        t.tap(4, {r.x + r.width / 2, r.y + r.height / 2});
    }
    // False both for a hidden object and for one that has been removed.
    bool shown(const char* name) { return t.world.find(name) != nullptr; }
};

TEST_F(HouseScaresTest, WalkingPastWithoutTheMapBringsTheReminderOnce) {
    // Checked first, so that the area's absence at the end proves it was removed and not that it
    // was missing from the start.
    ASSERT_TRUE(shown("ShouldHaveAMapTrigger"));
    EXPECT_FALSE(shown("ShouldHaveMapSign"));
    standAt({22, 0.05f, -4});
    EXPECT_TRUE(shown("ShouldHaveMapSign"));
    EXPECT_FALSE(shown("ShouldHaveAMapTrigger")) << "the area removed itself";
}

TEST_F(HouseScaresTest, TheGiantHeadComesUpInItsArea) {
    EXPECT_FALSE(shown("BigHead"));
    standAt({20, 3.25f, -4});
    EXPECT_TRUE(shown("BigHead"));
    EXPECT_FALSE(shown("TriggerBigHead"));
}

TEST_F(HouseScaresTest, TheFlashlightAndTheFoundMapWorkFromTheScreen) {
    const FlashlightButton* light = t.world.findFirst<FlashlightButton>();
    ASSERT_NE(light, nullptr);
    tapButton(light->object().name.c_str());
    // The flag is true while the light is off: the same tap that sets it brings up the
    // FlashlightOff object, the darkness.
    EXPECT_TRUE(light->flashlightOn) << "off";
    EXPECT_TRUE(light->FlashlightOff->activeSelf());

    // The map button comes up once the map is found; here it is shown as the pick-up would.
    pressMapButton* map = nullptr;
    // The button is still hidden, so it is searched for among all objects by its component.
    for (const auto& o : t.world.objects())
        if (auto* m = o->get<pressMapButton>()) map = m;
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(map->object().activeInHierarchy()) << "hidden until the map is found";
    map->object().setActive(true);
    tapButton(map->object().name.c_str());
    EXPECT_TRUE(map->mapActive);
    // The map stops game time, yet the second tap must still be handled to set it running again.
    EXPECT_FLOAT_EQ(t.world.time.timeScale, 0);
    EXPECT_FALSE(light->FlashlightOff->activeSelf()) << "no darkness over the map";
    tapButton(map->object().name.c_str());
    EXPECT_FLOAT_EQ(t.world.time.timeScale, 1);
    // Closing the map has to bring the darkness back, because the flashlight was not touched in
    // between.
    EXPECT_TRUE(light->FlashlightOff->activeSelf()) << "the light is still off";
}

}  // namespace
}  // namespace game
