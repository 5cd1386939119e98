// The scare test scene played: walking into each area, the flashlight and the map.

#include <gtest/gtest.h>

#include "engine/gui/GuiTexture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/testing/TestScenes.h"
#include "engine/testing/TestWorld.h"
#include "game/GameComponents.h"

namespace game {
namespace {

class ScareTestSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerGameComponents();
        const eb::SceneBuild built = eb::loadScene(t.world, "test/ScareTest");
        ASSERT_TRUE(built.ok()) << eb::faultsText(built);
        t.step();
    }
    eb::SceneObject& area(const char* name) { return t.world.find("Triggers")->transform.find(name)->object(); }
    void standIn(const eb::SceneObject& area) {
        t.world.find("Player")->transform.setPosition(area.transform.position() - glm::vec3(0, 1, 0));
        t.step(2);
    }
    void tapButton(const char* name) {
        const eb::Rect r = t.world.find(name)->get<eb::GuiTexture>()->screenRect();
        t.tap(7, {r.x + r.width / 2, r.y + r.height / 2});
    }
    bool shown(const char* name) {
        eb::SceneObject* o = t.world.find(name);
        return o && o->activeInHierarchy();
    }

    eb::TestWorld t;
};

TEST_F(ScareTestSceneTest, EachAreaFiresItsScareWhenThePlayerStandsInIt) {
    EXPECT_FALSE(shown("BigHead"));
    EXPECT_FALSE(shown("MomFly"));
    eb::Handle<eb::SceneObject> headArea(&area("TriggerBigHead")), flyArea(&area("TriggerMomFly"));

    standIn(area("WashingMashineTrigger"));
    EXPECT_EQ(t.world.find("Lucka")->get<eb::MeshRenderer>()->material.mainTexture, "luckaHead");
    standIn(*headArea);
    EXPECT_TRUE(shown("BigHead"));
    EXPECT_FALSE(headArea) << "the area goes once it has fired";
    standIn(*flyArea);
    EXPECT_TRUE(shown("MomFly"));
    EXPECT_FALSE(flyArea);
}

TEST_F(ScareTestSceneTest, TheFlashlightAndTheMapButtonsWork) {
    tapButton("FlashlightButton");
    EXPECT_TRUE(shown("FlashlightOff"));
    tapButton("MapButton");
    EXPECT_TRUE(shown("MapView"));
    EXPECT_FALSE(shown("FlashlightOff"));
    EXPECT_FALSE(shown("FlashlightButton"));
    EXPECT_FLOAT_EQ(t.world.time.timeScale, 0);
    EXPECT_FALSE(t.world.system<eb::RenderSettings>().fog);
    tapButton("MapButton");
    EXPECT_FALSE(shown("MapView"));
    EXPECT_TRUE(shown("FlashlightOff")) << "the light is still off";
    EXPECT_FLOAT_EQ(t.world.time.timeScale, 1);
    tapButton("FlashlightButton");
    EXPECT_FALSE(shown("FlashlightOff"));
}

}  // namespace
}  // namespace game
