// The return to the menu, the sound bank, the map, the flashlight and the scare triggers: each
// class is made by name and lists the fields scene files set, under the names the scenes use.
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/ComponentTypes.h"
#include "engine/testing/TestWorld.h"
#include "game/GameComponents.h"
#include "tests/game/level/FieldNames.h"

namespace game {
namespace {

using Names = std::set<std::string>;

TEST(ScareAndReturnFieldsTest, EachClassIsMadeByNameAndListsItsSceneFields) {
    registerGameComponents();
    const std::map<std::string, Names> expected = {
        {"startGameOverAds", {"blackScreen", "showingAds"}},
        {"soundEffects", {"washerLuckaHead", "clickMapOpen", "clickMapClose", "velmoraBigHead", "flashlightLjud"}},
        {"pressMapButton",
         {"soundEffectsHolder", "map", "mapActive", "mapUpvikt", "mapHopvikt", "joystick", "joystickRing", "HealthMeter",
          "flashlight", "flashlightMap", "footstepHolder", "booksCounter", "keyCounter", "flashlightButton",
          "flashlightDarkness", "optionButton", "flashlightOnOff"}},
        {"FlashlightButton",
         {"soundEffectsHolder", "FlashlightOff", "flashlightOn", "lightOn", "lightOff", "mom", "baby", "momEyeFront",
          "momEyeBack", "babyEyeFront", "babyEyeBack", "velmora", "mapButton"}},
        {"TriggerArea1", {"baby", "trigger1Active", "trigger2", "trigger3", "trigger4"}},
        {"TriggerArea2", {"mom", "trigger2Active", "trigger1", "trigger3", "trigger4"}},
        {"TriggerArea3", {"mom", "trigger3Active", "trigger1", "trigger2", "trigger4"}},
        {"TriggerArea4", {"baby", "trigger4Active", "trigger1", "trigger2", "trigger3"}},
        {"ShouldHaveAMapTrigger", {"text"}},
        {"TriggerBigHead", {"bigHead", "soundHolder"}},
        {"TriggerMomFly", {"momFly"}},
        {"WashingMashineTrigger", {"Lucka", "luckaHead", "luckaNoHead", "soundEffectsHolder", "seeHead"}},
        {"selfDestructMomFly", {}},
    };
    eb::TestWorld t;
    for (const auto& [name, fields] : expected) {
        eb::Component* made = eb::ComponentTypes::global().make(name, t.world.create(name));
        ASSERT_NE(made, nullptr) << name << " is not registered";
        test::FieldNames r;
        made->fields(r);
        EXPECT_EQ(r.names, fields) << name;
        EXPECT_TRUE(r.duplicates.empty()) << name;
    }
}

}  // namespace
}  // namespace game
