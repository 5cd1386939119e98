// The scare test level played: walking into each area, the flashlight and the map.
#include "game/enemies/ScareTestLevel.h"

#include <gtest/gtest.h>

#include "engine/gui/GuiTexture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/testing/TestWorld.h"
#include "game/player/FlashlightButton.h"
#include "game/player/pressMapButton.h"

namespace game {
namespace {

class ScareTestLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.world.time.fixedDeltaTime = 1.0f / 60.0f;
        rig = buildScareTestLevel(t.world);
        t.step();
    }
    // Puts the player 1 below the area's position and runs two frames, so that the entry comes
    // through the physics and not from a direct call to the scare.
    void standIn(const eb::SceneObject& area) {
        rig.player.player->transform.setPosition(area.transform.position() - glm::vec3(0, 1, 0));
        t.step(2);
    }
    void tapButton(const eb::Behaviour& button) {
        const eb::Rect r = button.object().get<eb::GuiTexture>()->screenRect();
        t.tap(7, {r.x + r.width / 2, r.y + r.height / 2});
    }
    // True only if the object exists and neither it nor a parent is hidden; a name that isn't
    // found counts as not shown.
    bool shown(const char* name) {
        eb::SceneObject* o = t.world.find(name);
        return o && o->activeInHierarchy();
    }

    eb::TestWorld t;
    ScareTestRig rig;
};

TEST_F(ScareTestLevelTest, EachAreaFiresItsScareWhenThePlayerStandsInIt) {
    EXPECT_FALSE(shown("BigHead"));
    EXPECT_FALSE(shown("MomFly"));
    // The handles turn false once these areas are destroyed. They are taken first because the
    // rig's plain pointers must not be followed after that.
    eb::Handle<eb::SceneObject> headArea(rig.bigHeadArea), flyArea(rig.momFlyArea);

    standIn(*rig.washerArea);
    EXPECT_EQ(t.world.find("Lucka")->get<eb::MeshRenderer>()->material.mainTexture, "luckaHead");
    standIn(*rig.bigHeadArea);
    EXPECT_TRUE(shown("BigHead"));
    EXPECT_FALSE(headArea);
    standIn(*rig.momFlyArea);
    EXPECT_TRUE(shown("MomFly"));
    EXPECT_FALSE(flyArea);
}

TEST_F(ScareTestLevelTest, TheFlashlightAndTheMapButtonsWork) {
    tapButton(*rig.flashlightButton);
    EXPECT_TRUE(shown("FlashlightDarkness"));
    // The map is opened with the light off, so the test can tell a restored state from a default
    // one: the darkness goes while the map is up and comes back after.
    tapButton(*rig.mapButton);
    EXPECT_TRUE(shown("Map"));
    EXPECT_FALSE(shown("FlashlightDarkness"));
    EXPECT_FALSE(shown("FlashlightButton"));
    EXPECT_FLOAT_EQ(t.world.time.timeScale, 0);
    EXPECT_FALSE(t.world.system<eb::RenderSettings>().fog);
    // This tap has to work while timeScale is 0.
    tapButton(*rig.mapButton);
    EXPECT_FALSE(shown("Map"));
    EXPECT_TRUE(shown("FlashlightDarkness")) << "the light is still off";
    EXPECT_FLOAT_EQ(t.world.time.timeScale, 1);
    tapButton(*rig.flashlightButton);
    EXPECT_FALSE(shown("FlashlightDarkness"));
}

}  // namespace
}  // namespace game
