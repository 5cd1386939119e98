#include <gtest/gtest.h>

#include "engine/animation/ClipPlayer.h"
#include "engine/testing/TestScenes.h"
#include "engine/testing/TestWorld.h"
#include "game/GameComponents.h"
#include "game/player/FPSControllerNEW.h"

namespace eb {
namespace {

// A level of a floor and the player templates, nothing else, walks with the pad.
TEST(PlayerTemplateTest, TheRigFromItsTemplatesWalksWithThePad) {
    game::registerGameComponents();
    TestWorld t;
    const SceneBuild built = loadSceneText(t.world, R"({"include": ["../templates/player.json"], "objects": [
        {"name": "Ground", "tag": "Terrain", "position": [0, -0.5, 0], "scale": [60, 1, 60], "components": [{"type": "Collider"}]},
        {"name": "PlayerSpawn", "position": [0, 0.05, 0]},
        {"name": "Player", "template": "Player", "position": [0, 1, -5]},
        {"name": "PlayerControls", "template": "PlayerControls"}
    ]})");
    ASSERT_TRUE(built.ok()) << faultsText(built);
    t.step();

    SceneObject* player = t.world.find("Player");
    ASSERT_TRUE(player->get<game::FPSControllerNEW>()->moveTouchPad);
    EXPECT_TRUE(t.world.find("Head")->get<ClipPlayer>()->hasClip("HeadBobAnimation"));
    EXPECT_TRUE(t.world.find("Flashlight")->get<ClipPlayer>()->hasClip("FlashlightIdle"));
    const glm::vec3 start = player->transform.position();

    // The knob rests at 9 % and 13 % of the screen, 11 % of its width wide: push it up.
    const glm::vec2 knob{0.09f * 1920 + 0.055f * 1920, 0.13f * 1080 + 0.055f * 1920};
    t.press(1, knob, 1);
    t.step();
    t.moveTo(1, knob + glm::vec2(0, 150));
    t.step(60);
    EXPECT_GT(player->transform.position().z - start.z, 2.0f);
}

}  // namespace
}  // namespace eb
