// The return, the sound bank, the map, the flashlight and the scares as a scene file sets them
// up: every field by its scene name, the sounds and pictures by content name; then played.
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/EngineComponents.h"
#include "engine/scene/SceneLoader.h"
#include "engine/testing/TestWorld.h"
#include "game/GameComponents.h"
#include "game/enemies/TriggerArea1.h"
#include "game/player/soundEffects.h"

namespace game {
namespace {

// One scene with all the pieces wired together. A plain name such as "Flashlight" refers to an
// object at the top level, while "../Map" goes up from the button to GUI and down to a sibling.
// Many references point forward, as TriggerArea1 does to TriggerArea4, so they can only be
// resolved once the later objects are known. The raw string ends at the first closing bracket
// followed by a quote, so the text must not contain that pair.
constexpr const char* kScene = R"({
  "objects": [
    {"name": "SoundEffects", "components": [{"type": "soundEffects",
      "washerLuckaHead": "washerLuckaHead", "clickMapOpen": "mapOpen", "clickMapClose": "mapClose",
      "velmoraBigHead": "velmoraBigHead", "flashlightLjud": "flashlightSwitch"}]},
    {"name": "GameController", "components": [{"type": "startGameOverAds", "blackScreen": "MenuBlack"}]},
    {"name": "MenuBlack", "active": false},
    {"name": "BigHead", "active": false, "components": [{"type": "MeshRenderer", "mesh": "giantHead"}]},
    {"name": "BigHeadTrigger", "components": [
      {"type": "Collider", "isTrigger": true, "size": [4, 3, 4]},
      {"type": "TriggerBigHead", "bigHead": "BigHead", "soundHolder": "SoundEffects"}]},
    {"name": "MomFly", "active": false, "components": [{"type": "selfDestructMomFly"}]},
    {"name": "MomFlyTrigger", "components": [{"type": "TriggerMomFly", "momFly": "MomFly"}]},
    {"name": "Lucka", "components": [{"type": "MeshRenderer", "mesh": "Cylinder", "mainTexture": "luckaNoHead"}]},
    {"name": "WashingMachine", "components": [{"type": "WashingMashineTrigger", "Lucka": "Lucka",
      "luckaHead": "luckaHead", "luckaNoHead": "luckaNoHead", "soundEffectsHolder": "SoundEffects"}]},
    {"name": "NoMapSign", "active": false},
    {"name": "ShouldHaveAMapTrigger", "components": [{"type": "ShouldHaveAMapTrigger", "text": "NoMapSign"}]},
    {"name": "Baby"}, {"name": "Mom"},
    {"name": "TriggerArea1", "components": [{"type": "TriggerArea1", "baby": "Baby",
      "trigger2": "TriggerArea2", "trigger3": "TriggerArea3", "trigger4": "TriggerArea4"}]},
    {"name": "TriggerArea2", "components": [{"type": "TriggerArea2", "mom": "Mom",
      "trigger1": "TriggerArea1", "trigger3": "TriggerArea3", "trigger4": "TriggerArea4"}]},
    {"name": "TriggerArea3", "components": [{"type": "TriggerArea3", "mom": "Mom",
      "trigger1": "TriggerArea1", "trigger2": "TriggerArea2", "trigger4": "TriggerArea4"}]},
    {"name": "TriggerArea4", "components": [{"type": "TriggerArea4", "baby": "Baby",
      "trigger1": "TriggerArea1", "trigger2": "TriggerArea2", "trigger3": "TriggerArea3"}]},
    {"name": "GUI", "children": [
      {"name": "Map", "active": false},
      {"name": "FlashlightMap", "active": false},
      {"name": "Darkness", "active": false},
      {"name": "Pad"}, {"name": "Ring"}, {"name": "Health"}, {"name": "Books"}, {"name": "Keys"},
      {"name": "Options"},
      {"name": "MapButton", "components": [
        {"type": "GuiTexture", "texture": "buttonMapFolded", "pixelInset": [1700, 900, 100, 100]},
        {"type": "pressMapButton", "soundEffectsHolder": "SoundEffects", "map": "../Map",
         "mapUpvikt": "buttonMapOpen", "mapHopvikt": "buttonMapFolded", "joystick": "../Pad",
         "joystickRing": "../Ring", "HealthMeter": "../Health", "flashlight": "Flashlight",
         "flashlightMap": "../FlashlightMap", "footstepHolder": "Flashlight", "booksCounter": "../Books",
         "keyCounter": "../Keys", "flashlightButton": "../FlashlightButton",
         "flashlightDarkness": "../Darkness", "optionButton": "../Options"}]},
      {"name": "FlashlightButton", "components": [
        {"type": "GuiTexture", "texture": "buttonFlashlightOn", "pixelInset": [1700, 100, 100, 100]},
        {"type": "FlashlightButton", "soundEffectsHolder": "SoundEffects", "FlashlightOff": "../Darkness",
         "lightOn": "buttonFlashlightOn", "lightOff": "buttonFlashlightOff", "mom": "Mom", "baby": "Baby",
         "momEyeFront": "Mom", "momEyeBack": "Mom", "babyEyeFront": "Baby", "babyEyeBack": "Baby",
         "velmora": "Mom", "mapButton": "../MapButton"}]}
    ]},
    {"name": "Flashlight"}
  ]
})";

// Runs in two parts: first the whole scene has to build without a fault, then the built objects
// are played through triggers and taps. The later checks depend on the earlier steps, because the
// map is opened while the flashlight is already off.
TEST(ScareSceneFileTest, TheSceneSetsEveryFieldByNameAndTheScaresPlay) {
    // Both sets are needed, as the scene mixes engine types such as Collider and GuiTexture with
    // the game's own classes.
    eb::registerEngineComponents();
    registerGameComponents();
    eb::TestWorld t;
    eb::SceneBuild built = eb::SceneLoader::build(t.world, eb::SceneFile::parse(kScene, "scares.json", "."));
    // Prints each fault before the assertion ends the test, so one run shows every name that did
    // not resolve.
    for (const auto& fault : built.faults) ADD_FAILURE() << fault.text();
    ASSERT_TRUE(built.ok());
    t.step();

    auto& bank = *t.world.find("SoundEffects")->get<soundEffects>();
    // Looks at three of the five sounds in the bank.
    EXPECT_TRUE(bank.clickMapOpen && bank.velmoraBigHead && bank.flashlightLjud) << "content sounds by name";
    auto& player = t.world.create("Player");
    player.tag = "Player";
    eb::Collider& body = player.add<eb::Collider>().makeCapsule(0.4f, 1.8f);
    // The callback is called by hand, so the player need not be moved into the trigger volume. It
    // goes to each live behaviour on the object, which saves naming the class.
    t.world.find("BigHeadTrigger")->forEachLiveBehaviour([&](eb::Behaviour& b) { b.triggerEnter(body); });
    t.world.find("TriggerArea1")->get<TriggerArea1>()->triggerEnter(body);
    t.step();
    // BigHead starts inactive in the scene, so being found now means that the trigger has shown
    // it. The trigger itself is gone after one use.
    EXPECT_TRUE(t.world.find("BigHead"));
    EXPECT_FALSE(t.world.find("BigHeadTrigger"));
    EXPECT_TRUE(t.world.find("TriggerArea1")->get<TriggerArea1>()->trigger1Active) << "spent; this baby has no controller to move";

    // The button's inset covers x 1700 to 1800 and y 100 to 200, so this point is its centre.
    t.tap(1, {1750, 150});  // the flashlight off
    // Darkness is what the scene wires to FlashlightOff; it starts hidden and appears when the
    // light goes out.
    EXPECT_TRUE(t.world.find("Darkness"));
    // Same column, but y 950 falls in the map button's inset, 900 to 1000.
    t.tap(1, {1750, 950});  // the map open
    EXPECT_TRUE(t.world.find("Map"));
    // Opening the map also takes away the darkness left by the tap before, so the map is not
    // covered by it.
    EXPECT_FALSE(t.world.find("Darkness"));
    // The world's time stands still while the map is open. Anything added after this point that
    // waits for scaled time would not move on.
    EXPECT_FLOAT_EQ(t.world.time.timeScale, 0);
}

TEST(ScareSceneFileTest, APictureOrSoundThatIsNotContentIsRefused) {
    eb::registerEngineComponents();
    registerGameComponents();
    // Each case is a small scene with one content name that does not exist, paired with the field
    // that has to be blamed for it.
    const struct {
        const char* text;
        const char* field;
    } cases[] = {
        {R"({"objects": [{"name": "S", "components": [{"type": "soundEffects", "clickMapOpen": "noSuchSound"}]}]})",
         "clickMapOpen"},
        {R"({"objects": [{"name": "L"}, {"name": "W", "components": [{"type": "WashingMashineTrigger",
             "Lucka": "L", "luckaHead": "noSuchPicture", "soundEffectsHolder": "L"}]}]})",
         "luckaHead"},
    };
    for (const auto& c : cases) {
        // A new world for each case, so objects from the scene before cannot satisfy a reference
        // in the next.
        eb::TestWorld t;
        eb::SceneBuild built = eb::SceneLoader::build(t.world, eb::SceneFile::parse(c.text, "broken.json", "."));
        // The build has to fail as a whole; a missing sound or picture is not passed over with a
        // warning.
        ASSERT_FALSE(built.ok()) << c.field;
        bool named = false;
        // Stays true once one fault matches, so further faults in the same scene do no harm. What
        // matters is that the wrong field is among those named.
        for (const auto& fault : built.faults) named = named || fault.field == c.field;
        EXPECT_TRUE(named) << c.field << ": " << built.faults.front().text();
    }
}

}  // namespace
}  // namespace game
