// The kept look sensitivity starts a new run, from the boot scene's file; within the run the
// slider's remembered value rules, and it is what is kept.

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/platform/UserSettings.h"
#include "engine/scene/EngineComponents.h"
#include "engine/scene/SceneFiles.h"
#include "engine/testing/TestWorld.h"
#include "game/GameComponents.h"
#include "game/GameInfo.h"
#include "game/ads/AdAndroidMessage.h"
#include "game/menus/ControllerVideo.h"
#include "game/player/SaveSensitivityData.h"

namespace game {
namespace {

struct FreshRun {
    FreshRun() { reset(); }
    ~FreshRun() { reset(); }
    static void reset() {
        SaveSensitivityData::sliderValue = 0;
        ControllerVideo::instance.reset();
        ControllerVideo::PlayerOnce = false;
        AdAndroidMessage::Instance.reset();
    }
};

TEST(KeepSettingsTest, TheKeptSensitivityStartsTheRunAndTheSlidersValueIsKept) {
    struct Case {
        float kept;        // in the settings file; 0: none
        float startValue;  // what the run remembers before any slider was shown
    };
    for (const Case c : {Case{0, 0}, Case{320, 320}, Case{10, 10}}) {
        SCOPED_TRACE(c.kept);
        FreshRun run;
        eb::registerEngineComponents();
        registerGameComponents();
        eb::TestWorld t;
        t.world.system<eb::UserSettings>().values.lookSensitivity = c.kept;  // as read at start
        eb::SceneFiles::registerAll(t.world, "content/scenes");
        t.world.scenes.loadNow(kBootScene);
        t.step(2);
        EXPECT_EQ(SaveSensitivityData::sliderValue, c.startValue);
        EXPECT_EQ(t.world.system<eb::UserSettings>().values.lookSensitivity, c.kept) << "nothing kept that was not chosen";
        SaveSensitivityData::sliderValue = 450;  // the slider moved, in the menu or the level
        t.step();
        EXPECT_EQ(t.world.system<eb::UserSettings>().values.lookSensitivity, 450);
    }
}

}  // namespace
}  // namespace game
