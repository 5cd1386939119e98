// The scare test scene played: walking into each area, the flashlight and the map.

#include <gtest/gtest.h>

#include "engine/animation/ClipPlayer.h"
#include "engine/gui/GuiTexture.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/testing/TestScenes.h"
#include "engine/testing/TestWorld.h"
#include "game/GameComponents.h"

namespace game {
namespace {

// Each test gets its own world with the scene loaded and one frame run, so scares fired or buttons
// tapped in one test leave nothing behind for the next.
class ScareTestSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerGameComponents();
        const eb::SceneBuild built = eb::loadScene(t.world, "test/ScareTest");
        // A fatal failure here keeps the test body from running, so the lookups below do not work
        // on a half-built scene.
        ASSERT_TRUE(built.ok()) << eb::faultsText(built);
        t.step();
    }
    eb::SceneObject& area(const char* name) { return t.world.find("Triggers")->transform.find(name)->object(); }
    // Puts the player one unit below the area's centre and runs two steps, so the scare has
    // already fired when this returns. The area must still exist, and a one-shot area does so only
    // until it fires.
    void standIn(const eb::SceneObject& area) {
        t.world.find("Player")->transform.setPosition(area.transform.position() - glm::vec3(0, 1, 0));
        t.step(2);
    }
    void tapButton(const char* name) {
        const eb::Rect r = t.world.find(name)->get<eb::GuiTexture>()->screenRect();
        t.tap(7, {r.x + r.width / 2, r.y + r.height / 2});
    }
    // A missing object and one hidden by itself or by a parent both give false, so a false result
    // alone does not prove that the name exists.
    bool shown(const char* name) {
        eb::SceneObject* o = t.world.find(name);
        return o && o->activeInHierarchy();
    }

    eb::TestWorld t;
};

TEST_F(ScareTestSceneTest, EachAreaFiresItsScareWhenThePlayerStandsInIt) {
    EXPECT_FALSE(shown("BigHead"));
    EXPECT_FALSE(shown("MomFly"));
    // The areas destroy themselves on firing, so they are held by handles, which turn false then;
    // a plain reference would dangle.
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

TEST_F(ScareTestSceneTest, EachScareLandsWithAFlashAndAZoomOfAFewFrames) {
    struct Case {
        const char* area;
        const char* jolted;  // what zooms
        float ownScale;
    };
    for (const Case& c : {Case{"WashingMashineTrigger", "Lucka", 1.2f}, Case{"TriggerBigHead", "BigHead", 1.5f}}) {
        SCOPED_TRACE(c.area);
        EXPECT_FALSE(shown("ScareFlashTint"));
        // standIn() is not used here because its two steps would pass uncounted, and the flash may
        // last only one to three frames.
        t.world.find("Player")->transform.setPosition(area(c.area).transform.position() - glm::vec3(0, 1, 0));
        int flashed = 0;
        bool zoomed = false;
        for (int frame = 0; frame < 8; ++frame) {
            t.step();
            flashed += shown("ScareFlashTint") ? 1 : 0;
            // Once true it stays true, so a single frame at another scale is enough to prove the
            // zoom.
            zoomed = zoomed || t.world.find(c.jolted)->transform.localScale() != glm::vec3(c.ownScale);
        }
        EXPECT_GE(flashed, 1);
        EXPECT_LE(flashed, 3) << "a flash, not a fade";
        EXPECT_TRUE(zoomed);
        EXPECT_EQ(t.world.find(c.jolted)->transform.localScale(), glm::vec3(c.ownScale)) << "back at its own size";
        // Out of the area again, with time for the flash to go: the next case begins by expecting
        // no tint.
        t.world.find("Player")->transform.setPosition({0, 0.05f, 0});
        t.step(2);
    }
}

TEST_F(ScareTestSceneTest, TheFlashlightAndTheMapButtonsWork) {
    tapButton("FlashlightButton");
    EXPECT_TRUE(shown("FlashlightOff"));
    tapButton("MapButton");
    EXPECT_TRUE(shown("MapView"));
    // The open map hides both flashlight widgets, yet the light's state must survive until the map
    // closes.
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

TEST_F(ScareTestSceneTest, TheFiguresWearTheirMeshesAndTheMotherFliesOnceWhenShown) {
    eb::SceneObject& apparitions = *t.world.find("Apparitions");
    const auto* head = apparitions.transform.find("BigHead")->object().get<eb::MeshRenderer>();
    ASSERT_NE(head, nullptr);
    ASSERT_TRUE(head->mesh) << "the content's giant head";
    EXPECT_EQ(t.world.system<eb::MeshLibrary>().nameOf(head->mesh.get()), "giantHead");
    EXPECT_EQ(head->material.mainTexture, "giantHeadFace");

    // Reached by path from the parent because she starts hidden; the path goes down two levels.
    eb::SceneObject& mom = apparitions.transform.find("MomFlyPath/MomFly")->object();
    ASSERT_TRUE(mom.get<eb::MeshRenderer>()->mesh) << "the content's flying mother";
    t.step(30);
    EXPECT_EQ(mom.transform.localPosition(), glm::vec3(0)) << "hidden, she waits at the start";
    mom.setActive(true);
    // At 2.1 s a 1.6 s flight has been over for 0.5 s, so the checks see the pose it leaves her
    // in, and a looping clip would still be playing.
    t.stepSeconds(1.6f + 0.5f);  // her flight and a little more
    EXPECT_NEAR(mom.transform.localPosition().z, 9, 1e-3f);
    EXPECT_NEAR(mom.transform.localPosition().y, 0.6f, 1e-3f);
    EXPECT_FALSE(mom.get<eb::ClipPlayer>()->isPlaying("MomFly")) << "one flight only";
}

}  // namespace
}  // namespace game
