#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/Json.h"
#include "engine/testing/TestScenes.h"
#include "engine/testing/TestWorld.h"
#include "game/GameComponents.h"
#include "game/player/Joystick.h"

namespace game {
namespace {

// The shipped level's text, its includes made relative to the test scenes' folder, with the
// player and its controls either as the file has them or in the other order.
std::string levelText(bool swapPlayerAndControls) {
    std::ifstream in(eb::scenePath("Scene"));
    std::stringstream text;
    text << in.rdbuf();
    eb::Json scene = eb::Json::parse(text.str(), nullptr, false);
    if (scene.is_discarded()) return "";
    for (eb::Json& include : scene["include"]) include = "../" + include.get<std::string>();
    eb::Json& objects = scene["objects"];
    std::size_t player = objects.size(), controls = objects.size();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (objects[i].value("name", "") == "Player") player = i;
        if (objects[i].value("name", "") == "PlayerControls") controls = i;
    }
    if (player == objects.size() || controls == objects.size()) return "";
    if (swapPlayerAndControls) std::swap(objects[player], objects[controls]);
    return scene.dump();
}

// A finger pressed on the movement pad and pushed forward moves the player in that very
// frame, whichever of the player and its controls the scene file makes first.
TEST(JoystickInputPhaseTest, APadPressedInAFrameMovesThePlayerInThatFrameInEitherOrder) {
    game::registerGameComponents();
    for (const bool swapped : {false, true}) {
        SCOPED_TRACE(swapped ? "controls before the player" : "the order of Scene.json");
        eb::TestWorld t;
        t.world.time.fixedDeltaTime = 1.0f / 60.0f;
        const std::string text = levelText(swapped);
        ASSERT_FALSE(text.empty()) << "Scene.json has a Player and a PlayerControls at the top";
        const eb::SceneBuild built = eb::loadSceneText(t.world, text, "Scene");
        ASSERT_TRUE(built.ok()) << eb::faultsText(built);
        t.stepSeconds(1);  // started, and standing on the floor
        eb::SceneObject* player = t.world.find("Player");
        eb::SceneObject* padObject = t.world.find("MovePad");
        ASSERT_TRUE(player && padObject);
        Joystick* pad = padObject->get<Joystick>();
        ASSERT_NE(pad, nullptr);

        // Pressed on the knob's centre and pushed up by most of its travel in the same frame.
        const eb::Rect knob = pad->restRect();
        const glm::vec2 centre{knob.x + knob.width / 2, knob.y + knob.height / 2};
        const glm::vec3 before = player->transform.position();
        t.press(1, centre);
        t.moveTo(1, centre + glm::vec2(0, knob.height * 0.45f));
        t.step();
        EXPECT_GT(pad->position.y, 0.8f);
        const glm::vec3 moved = player->transform.position() - before;
        EXPECT_GT(glm::length(glm::vec2(moved.x, moved.z)), 0.03f) << "moved in the frame of the press";
    }
}

}  // namespace
}  // namespace game
